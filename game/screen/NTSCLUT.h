#pragma once

#include <cstdint>

#include "NColor8.h"
#include "PaletteGen.h"

class NTexture;

// The NTSC pass's colour look-up, the texture "NTSC_LUT_Texture" (1024 x 32 RGBA, rows in order
// of the green level), with the reference entry nearest each texel. Those entries depend only on
// the reference file, so they are found at the first rebuild and kept: every later rebuild (one
// per step of a tuner slider) costs a palette, one look-up per texel and one upload.
class NTSCLUT
{
public:
	static constexpr const char* TEXTURE_NAME = "NTSC_LUT_Texture";

	// Makes the texture, blank until the first rebuild.
	NTSCLUT();
	// Unloads the texture.
	~NTSCLUT();
	NTSCLUT(const NTSCLUT&) = delete;
	NTSCLUT& operator=(const NTSCLUT&) = delete;

	// Each texel becomes the generated colour of its nearest reference entry; without a
	// reference file, its own level colour, so the picture shows unmapped.
	void Rebuild(float hue, float iScalar, float qScalar);

	NTexture* texture = nullptr;

private:
	uint8_t nearest[PaletteGen::LUT_TEXELS] = {};
	NColor8 palette[PaletteGen::PALETTE_SIZE];
	bool searched = false;
	bool mapped = false;
};
