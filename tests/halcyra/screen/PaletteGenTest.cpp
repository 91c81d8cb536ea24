#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "PaletteGen.h"

// The console palette made from signal voltages, over tables of settings and signal values.

namespace
{
const NColor8 BLACK(0, 0, 0, 255);
const NColor8 WHITE(255, 255, 255, 255);

struct Settings
{
	float hue, iScalar, qScalar;
};

struct Palette
{
	explicit Palette(const Settings& s) { PaletteGen::MakePalette(colours, s.hue, s.iScalar, s.qScalar); }
	NColor8 colours[PaletteGen::PALETTE_SIZE];
};

float Middle(int row)
{
	return (PaletteGen::VoltHigh[row] + PaletteGen::VoltLow[row]) * 0.5f;
}
} // namespace

TEST(PaletteGen, FromYIQGivesAColourForEverySignalValue)
{
	const struct
	{
		float y, i, q;
		NColor8 expected;
	} cases[] = {
	    {0.0f, 0.0f, 0.0f, BLACK},
	    {-0.117f, 0.4f, -0.2f, BLACK}, // below black: the chroma goes too
	    {0.397f, 0.0f, 0.0f, NColor8(101, 101, 101, 255)},
	    {1.0f, 0.0f, 0.0f, WHITE}, // 256 before the clamp
	    {NAN, 0.0f, 0.0f, BLACK},
	    {0.5f, NAN, 0.0f, BLACK},
	    {0.5f, 0.0f, NAN, BLACK},
	    // Above 1 no shrink brings a channel to 1: one round, then the clamp.
	    {1.5f, 0.0f, 0.0f, WHITE},
	    {2.0f, 0.5f, -0.5f, NColor8(255, 255, 0, 255)},
	};
	for (const auto& c : cases)
		EXPECT_EQ(PaletteGen::FromYIQ(c.y, c.i, c.q), c.expected) << c.y << " " << c.i << " " << c.q;
}

TEST(PaletteGen, GreysBlacksAndMagentaHoldAtAnySettings)
{
	const Settings settings[] = {
	    {PaletteGen::DEFAULT_TINT, PaletteGen::DEFAULT_I_SCALAR, PaletteGen::DEFAULT_Q_SCALAR},
	    {0.5f, 0.25f, 4.0f},
	    {0.0f, 0.0f, 0.0f},
	    {0.0f, 1.0f, 0.0f},
	    {NAN, 1.0f, 1.0f},
	};
	const struct
	{
		int entry;
		NColor8 colour;
	} fixed[] = {
	    {0x00, NColor8(101, 101, 101, 255)},
	    {0x10, NColor8(174, 174, 174, 255)},
	    {0x20, WHITE},
	    {0x30, WHITE},
	    {0x2D, NColor8(78, 78, 78, 255)},
	    {0x3D, NColor8(183, 183, 183, 255)},
	    {0x0D, BLACK},
	    {0x1D, BLACK},
	    {0xFF, NColor8(255, 0, 255, 255)},
	};
	for (const Settings& s : settings)
	{
		SCOPED_TRACE(testing::Message() << s.hue << " " << s.iScalar << " " << s.qScalar);
		const Palette palette(s);
		for (const auto& expected : fixed)
			EXPECT_EQ(palette.colours[expected.entry], expected.colour) << std::hex << expected.entry;
		for (int row = 0; row < PaletteGen::ROWS; ++row)
		{
			EXPECT_EQ(palette.colours[16 * row + 14], BLACK) << row;
			EXPECT_EQ(palette.colours[16 * row + 15], BLACK) << row;
		}
		for (int i = 64; i < 255; ++i)
			EXPECT_EQ(palette.colours[i], BLACK) << i;
	}
}

// Scalars below the sliders' range can leave a hue without a direction: that hue is the row's
// middle grey, never a colour made from a division by zero.
TEST(PaletteGen, AHueWithoutADirectionIsTheRowsMiddleGrey)
{
	const Palette flat({0.0f, 0.0f, 0.0f});
	const Palette sineOnly({0.0f, 1.0f, 0.0f}); // the first hue lies at angle 0, where the sine is 0
	for (int row = 0; row < PaletteGen::ROWS; ++row)
	{
		const NColor8 grey = PaletteGen::FromYIQ(Middle(row), 0.0f, 0.0f);
		for (int column = 1; column <= 12; ++column)
			EXPECT_EQ(flat.colours[16 * row + column], grey) << row << " " << column;
		EXPECT_EQ(sineOnly.colours[16 * row + 1], grey) << row;
		EXPECT_NE(sineOnly.colours[16 * row + 4], grey) << row << ": the other hues keep their colour";
	}
}

TEST(PaletteGen, AFullTurnOfTintKeepsEveryEntry)
{
	for (float tint : {0.0f, 1.0f, PaletteGen::DEFAULT_TINT})
	{
		const Palette once({tint, 1.75f, 1.0f});
		const Palette turned({tint + 6.2831855f, 1.75f, 1.0f});
		for (int i = 0; i < PaletteGen::PALETTE_SIZE; ++i)
		{
			EXPECT_LE(std::abs(once.colours[i].r - turned.colours[i].r), 1) << tint << " " << i;
			EXPECT_LE(std::abs(once.colours[i].g - turned.colours[i].g), 1) << tint << " " << i;
			EXPECT_LE(std::abs(once.colours[i].b - turned.colours[i].b), 1) << tint << " " << i;
		}
	}
}

TEST(PaletteGen, TexelsStandForTheirLevels)
{
	EXPECT_EQ(PaletteGen::LevelColour(0, 0), BLACK);
	EXPECT_EQ(PaletteGen::LevelColour(1023, 31), WHITE);
	// Red level x mod 32, green level y, blue level x div 32; level 5 is 41, 24 is 197.
	EXPECT_EQ(PaletteGen::LevelColour(5 + 32 * 24, 1), NColor8(41, 8, 197, 255));
}
