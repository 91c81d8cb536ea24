/*
 * Fills a look-up texture by recolouring a fixed table of nearest entries. Rebuild makes the
 * palette, finds the table once, then writes each texel through both.
 */
#include "NTSCLUT.h"

#include "NRenderer.h"
#include "NTexture.h"

NTSCLUT::NTSCLUT()
{
	texture = NRenderer::GetInstance()->makeTexture(PaletteGen::LUT_WIDTH, PaletteGen::LUT_HEIGHT, NTF_RGBA,
	                                                NHashedString(TEXTURE_NAME), false, false, false);
}

NTSCLUT::~NTSCLUT()
{
	if (NRenderer::Instance)
		NRenderer::Instance->unloadTexture(NHashedString(TEXTURE_NAME));
	texture = nullptr;
}

void NTSCLUT::Rebuild(float hue, float iScalar, float qScalar)
{
	PaletteGen::MakePalette(palette, hue, iScalar, qScalar);
	if (!searched)
	{
		mapped = PaletteGen::FindNearestEntries(nearest);
		// Set even when the search failed, so a missing reference file is neither looked for nor
		// logged again by this object.
		searched = true;
	}
	NColor8* texels = texture ? static_cast<NColor8*>(texture->lock(0, false)) : nullptr;
	if (!texels)
		return;
	for (int y = 0; y < PaletteGen::LUT_HEIGHT; ++y)
	{
		for (int x = 0; x < PaletteGen::LUT_WIDTH; ++x)
		{
			// Texel (33, 2) is index 2 x 1024 + 33 = 2081.
			const int i = y * PaletteGen::LUT_WIDTH + x;
			const NColor8 c = mapped ? palette[nearest[i]] : PaletteGen::LevelColour(x, y);
			texels[i] = NColor8(c.r, c.g, c.b, 255);
		}
	}
	texture->unlock(0);
}
