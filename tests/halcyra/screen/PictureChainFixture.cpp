/*
 * Reads single parameters out of a material and turns pixel rectangles into clip-space quads for
 * the tests built on it.
 */
#include "PictureChainFixture.h"

#include "NMaterial.h"

RecordedMapping PictureChainFixture::Answer(NMaterial& material, const char* name)
{
	RecordedMapping mapping(name);
	EXPECT_TRUE(material.SetParam(&mapping, NHashedString(), &material)) << name;
	return mapping;
}

NMesh* PictureChainFixture::FrameRect(int x, int y, int width, int height, NColor8 colour)
{
	const float w = (float)FRAME_WIDTH;
	const float h = (float)FRAME_HEIGHT;
	// Pixel y grows downward, clip y upward: x 128 becomes 0, y 56 becomes 0.5.
	return AddQuad(NHashedString("World Background Group"), -1.0f + 2.0f * (float)x / w,
	               1.0f - 2.0f * (float)y / h, -1.0f + 2.0f * (float)(x + width) / w,
	               1.0f - 2.0f * (float)(y + height) / h, colour);
}
