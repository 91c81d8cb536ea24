#pragma once

#include "NHashedString.h"

class NMaterial;
class NTexture;

// Takes one use of the picture under the name; without it the material keeps no technique and
// draws nothing, with a log line, and the result is null.
NTexture* UseSplashTexture(NMaterial& material, const char* file, NHashedString name);
// Gives the use back, when a texture cache is still there.
void ReleaseSplashTexture(NHashedString name);
