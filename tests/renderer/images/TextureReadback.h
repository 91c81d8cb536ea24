#pragma once

#include <GL/glew.h>
#include <cstdint>
#include <vector>

class NTexture;

// What GL holds for a texture the engine made.
GLuint TextureName(const NTexture* texture);
// Level 0 as RGBA bytes, first row first as GL stores it.
std::vector<uint8_t> ReadRGBA(const NTexture* texture, int width, int height);
