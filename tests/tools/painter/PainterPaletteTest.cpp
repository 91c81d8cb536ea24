/*
 * Has the painter turn palette sources into .pal files and checks the entries loaded from them.
 * Written runs the painter and loads the file in its constructor, so a test only asks for entries
 * by index. Two kinds of source are covered: a single signal line, from which the colours are
 * computed, and a listing of all 256 entries.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "NImage.h"
#include "PaintFolder.h"

// Palettes written by "painter palette", read back through the engine's palette reader.

namespace
{
// The palette of the source, as loadPAL gives it; every entry black when it cannot be made.
class Written
{
public:
	Written(const PaintFolder& folder, const std::string& source, const char* name)
	{
		ToolRun run = folder.Palette(source, name);
		EXPECT_EQ(run.status, 0) << run.err;
		image.init(1, 1, 1, -1);
		image.loadPAL(name);
	}

	NColor8 Entry(int i) const
	{
		// Four bytes an entry, blue first; the fourth is left out and alpha is given as 255.
		const uint8_t* e = image.palette + 4 * i;
		return NColor8(e[2], e[1], e[0], 255);
	}

private:
	NImage image;
};

const char DEFAULT_SIGNAL[] = "signal 5.1831856 1.75 1.0\n";
} // namespace

TEST(PainterPalette, SignalGreysBlacksAndMagentaHoldAtAnyHue)
{
	PaintFolder folder;
	const Written palettes[] = {
	    Written(folder, DEFAULT_SIGNAL, "default.pal"),
	    Written(folder, "signal 0.5 0.25 4\n", "bent.pal"),
	};
	const struct
	{
		int entry;
		NColor8 colour;
	} fixed[] = {
	    {0x00, NColor8(101, 101, 101, 255)}, {0x10, NColor8(174, 174, 174, 255)},
	    {0x20, NColor8(255, 255, 255, 255)}, {0x30, NColor8(255, 255, 255, 255)},
	    {0x2D, NColor8(78, 78, 78, 255)},    {0x3D, NColor8(183, 183, 183, 255)},
	    {0x0D, NColor8(0, 0, 0, 255)},       {0x1D, NColor8(0, 0, 0, 255)},
	    {0xFF, NColor8(255, 0, 255, 255)},
	};
	for (const Written& palette : palettes)
	{
		for (const auto& expected : fixed)
			EXPECT_EQ(palette.Entry(expected.entry), expected.colour) << std::hex << expected.entry;
		for (int row = 0; row < 4; ++row)
		{
			EXPECT_EQ(palette.Entry(16 * row + 14), NColor8(0, 0, 0, 255)) << row;
			EXPECT_EQ(palette.Entry(16 * row + 15), NColor8(0, 0, 0, 255)) << row;
		}
		// Stops short of FF, the magenta entry checked above.
		for (int i = 64; i < 255; ++i)
			EXPECT_EQ(palette.Entry(i), NColor8(0, 0, 0, 255)) << i;
	}
	// The checks above would pass even if the signal numbers were ignored; a coloured entry has to
	// change with them.
	EXPECT_NE(palettes[0].Entry(0x21), palettes[1].Entry(0x21));
}

TEST(PainterPalette, AFullTurnOfTintKeepsTheHues)
{
	PaintFolder folder;
	const Written once(folder, DEFAULT_SIGNAL, "once.pal");
	// 11.466371 is 5.1831856 plus 2 pi to the digits written, so rounding may move a channel by
	// one step.
	const Written turned(folder, "signal 11.466371 1.75 1.0\n", "turned.pal");
	for (int i = 0; i < 64; ++i)
	{
		const NColor8 a = once.Entry(i);
		const NColor8 b = turned.Entry(i);
		EXPECT_LE(std::abs(a.r - b.r), 1) << i;
		EXPECT_LE(std::abs(a.g - b.g), 1) << i;
		EXPECT_LE(std::abs(a.b - b.b), 1) << i;
	}
}

TEST(PainterPalette, ListedEntriesAreWrittenAsGiven)
{
	// In reverse order, with lower-case digits.
	std::string source;
	for (int i = 255; i >= 0; --i)
	{
		char line[32];
		// Each channel has its own formula, so swapped channels would show: entry 01 is written
		// 01FE07. The green digits are upper case, which mixes both cases in one line.
		snprintf(line, sizeof line, "%02x = %02x%02X%02x\n", i, i, 255 - i, (i * 7) & 0xFF);
		source += line;
	}
	PaintFolder folder;
	const Written palette(folder, source, "listed.pal");
	for (int i = 0; i < 256; ++i)
		EXPECT_EQ(palette.Entry(i), NColor8((uint8_t)i, (uint8_t)(255 - i), (uint8_t)(i * 7), 255)) << i;
}
