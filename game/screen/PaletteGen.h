#pragma once

#include <cstdint>

#include "NColor8.h"

class NImage;

// The console's palette made from composite-signal voltages through the YIQ colour space, and the
// colour-cube look-up that maps every colour to the generated colour of its nearest reference
// entry. Static only: nothing is kept between calls. The painter makes the shipped reference
// palette with the same code.
//
// Palette: four luma rows of sixteen entries (the high grey, twelve hues, the low grey, two
// blacks), entries 64 to 254 black and 255 magenta, the transparent colour.
//
// Look-up: 1024 x 32 texels; texel (x, y) stands for red level x mod 32, green level y and blue
// level x div 32, level k meaning the channel value trunc(k / 31 x 255).
class PaletteGen
{
public:
	static constexpr int PALETTE_SIZE = 256;
	static constexpr int ROWS = 4;
	static constexpr int LEVELS = 32;
	static constexpr int LUT_WIDTH = LEVELS * LEVELS;
	static constexpr int LUT_HEIGHT = LEVELS;
	static constexpr int LUT_TEXELS = LUT_WIDTH * LUT_HEIGHT;
	// The picture settings the shipped reference palette is made with: the hue offset in radians
	// and the weights of the sine (I) and cosine (Q) hue axes.
	static constexpr float DEFAULT_TINT = 5.1831856f;
	static constexpr float DEFAULT_I_SCALAR = 1.75f;
	static constexpr float DEFAULT_Q_SCALAR = 1.0f;
	static constexpr const char* REFERENCE_FILE = "nes_palette_w_trans.pal";

	// The low and the high composite voltage of each luma row.
	static const float VoltLow[ROWS];
	static const float VoltHigh[ROWS];

	// The display colour of one signal value, alpha 255. A luma above 1 (which no row gives) gets
	// one chroma shrink and then the clamp; a value that is not a number gives black.
	static NColor8 FromYIQ(float Y, float I, float Q);
	// Fills all 256 entries. A hue whose weighted direction has no length (both scalars 0, or one
	// 0 where the other axis's sine or cosine is) takes the row's middle grey.
	static void MakePalette(NColor8* palette, float hue, float iScalar, float qScalar);
	// Reads the reference file and makes the image 1024 x 32 at 3 bytes a pixel, each pixel the
	// palette's entry nearest its level colour; without the file, each pixel its level colour.
	static void MakePaletteLUT(NImage& image, NColor8* palette);

	// For each texel y x LUT_WIDTH + x, the palette index of the reference entry nearest its
	// level colour (the first in column-then-row order on a tie). False, logged, when there is no
	// reference file; the indices are then left as they were.
	static bool FindNearestEntries(uint8_t* indices);
	// Texel (x, y)'s own colour, alpha 255.
	static NColor8 LevelColour(int x, int y);
};
