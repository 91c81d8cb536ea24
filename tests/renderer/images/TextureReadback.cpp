/*
 * Copies a texture's level 0 from GL into memory, four bytes a pixel, through the name in its
 * engine handle, and leaves GL_TEXTURE_2D unbound.
 */
#include "TextureReadback.h"

#include "NGLObjectTexture.h"
#include "NTexture.h"

GLuint TextureName(const NTexture* texture)
{
	return static_cast<NGLObjectTexture*>(texture->handle)->glName;
}

std::vector<uint8_t> ReadRGBA(const NTexture* texture, int width, int height)
{
	std::vector<uint8_t> pixels((size_t)width * height * 4);
	glBindTexture(GL_TEXTURE_2D, TextureName(texture));
	glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
	glBindTexture(GL_TEXTURE_2D, 0);
	return pixels;
}
