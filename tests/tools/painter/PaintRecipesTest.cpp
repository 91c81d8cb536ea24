/*
 * Runs the painter on short sources and compares the resulting pixels with rows of legend
 * characters. A table holds one small image for each case, and one loop paints, loads and compares
 * them all through LegendRows. A separate test checks raw indices after a mirror of a
 * 16-pixel-wide area.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LegendRows.h"
#include "NImage.h"
#include "PaintFolder.h"

// What each drawing command paints, read back from the painted BMP.

namespace
{
// The same text is the source's colours block and the key for reading back. Two digits give an
// index, six or eight a colour. With "m" and ".", blank pixels have a character in both kinds of
// image.
const char LEGEND[] = ". = FF\na = 01\nb = 02\nc = 03\n"
                      "r = FF000080\ng = 00FF00\nt = 00000000\nm = FF00FF\n";

struct Recipe
{
	const char* what;
	const char* image; // size and kind of "t.bmp"
	const char* body;
	std::vector<std::string> rows;
};

// The rows are worked out by hand. In the copy case "abc.." has its first three pixels copied to x
// = 2, giving "ababc"; copying pixel by pixel in place would read the overwritten x = 2 and give
// "ababa". In the offset checker, squares of 2 count from x = 1, so "aa" covers 1 and 2 and "bb"
// covers 3 and 4.
const Recipe RECIPES[] = {
    {"fill", "3 2 indexed", "fill a", {"aaa", "aaa"}},
    {"rect", "4 3 indexed", "rect 1 1 2 2 a", {"....", ".aa.", ".aa."}},
    {"outline", "5 4 indexed", "outline 0 0 5 4 a", {"aaaaa", "a...a", "a...a", "aaaaa"}},
    {"checker of single pixels", "4 2 indexed", "checker 0 0 4 2 a b 1", {"abab", "baba"}},
    {"checker squares start at the area",
     "6 4 indexed",
     "checker 1 0 4 4 a b 2",
     {".aabb.", ".aabb.", ".bbaa.", ".bbaa."}},
    {"dither half", "4 4 indexed", "dither 0 0 4 4 a b 8", {"baba", "abab", "baba", "abab"}},
    {"dither none and all", "4 2 indexed", "dither 0 0 4 1 a b 0\ndither 0 1 4 1 a b 16", {"aaaa", "bbbb"}},
    {"dither is laid from the image corner",
     "4 4 indexed",
     "dither 1 1 3 3 a b 4",
     {"....", ".aaa", ".aba", ".aaa"}},
    {"noise none and all",
     "3 2 indexed",
     "noise 0 0 3 1 a b density 0 seed 9\nnoise 0 1 3 1 a b density 100 seed 9",
     {"aaa", "bbb"}},
    {"noise of one seed", "8 2 indexed", "noise 0 0 8 2 a b density 50 seed 12345", {"aabbbbba", "aaaaabaa"}},
    {"copy takes the pixels from before it began",
     "5 1 indexed",
     "grid 0 0\nabc\n\ncopy 0 0 3 1 2 0",
     {"ababc"}},
    {"mirror-x", "3 2 indexed", "grid 0 0\nabc\nca.\n\nmirror-x 0 0 3 2", {"cba", ".ac"}},
    {"mirror-y", "2 3 indexed", "grid 0 0\nab\nc.\n\nmirror-y 0 0 2 3", {"..", "c.", "ab"}},
    {"mirror of colours", "3 1 rgba", "grid 0 0\nrg\n\nmirror-x 0 0 3 1", {"tgr"}},
    {"tile at its cell",
     "16 8 sheet",
     "tile 1 0\nabcabcab\nbcabcabc\ncabcabca\nabcabcab\nbcabcabc\ncabcabca\nabcabcab\nbcabcabc",
     {"........abcabcab", "........bcabcabc", "........cabcabca", "........abcabcab", "........bcabcabc",
      "........cabcabca", "........abcabcab", "........bcabcabc"}},
    {"frame at its cell", "6 4 indexed", "frame 3 2 1 1\nabc\ncba", {"......", "......", "...abc", "...cba"}},
    {"stamps", "4 3 indexed", "def dot\nab\n\nstamp dot 2 1\nstamp dot 0 2", {"....", "..ab", "ab.."}},
    {"stamps paint with the legend of their own line",
     "2 1 indexed",
     "colours\nx = 01\n\ndef d\nx\n\nstamp d 0 0\ncolours\nx = 02\n\nstamp d 1 0",
     {"ab"}},
    {"a block ends at the next command", "2 2 indexed", "grid 0 0\nab\nrect 0 1 2 1 c", {"ab", "cc"}},
    {"new images start blank", "2 1 rgb", "grid 0 0\ng", {"gm"}},
};
} // namespace

TEST(PaintRecipes, EachCommandPaintsItsPixels)
{
	for (const Recipe& recipe : RECIPES)
	{
		SCOPED_TRACE(recipe.what);
		PaintFolder folder;
		// LEGEND ends its last line itself, so the newline added here leaves a blank line before
		// the image line.
		ToolRun run = folder.Paint(std::string("colours\n") + LEGEND + "\nimage t.bmp " + recipe.image +
		                           "\n" + recipe.body + "\n");
		// A failed run or load ends the whole test, while differing rows still let the later
		// recipes run.
		ASSERT_EQ(run.status, 0) << run.err;
		NImage image;
		ASSERT_TRUE(image.loadBMP("t.bmp"));
		EXPECT_EQ(LegendRows(LEGEND).Of(image), recipe.rows);
	}
}

TEST(PaintRecipes, MirrorXOfAFrameMovesColumnZeroToFifteen)
{
	PaintFolder folder;
	std::string column;
	// One character a line makes a column one pixel wide, cycling a, b, c down the 24 rows.
	for (int y = 0; y < 24; ++y)
		column += std::string(1, "abc"[y % 3]) + "\n";
	ToolRun run = folder.Paint(std::string("colours\n") + LEGEND + "\nimage t.bmp 32 24 indexed\n" +
	                           "grid 16 0\n" + column + "\nmirror-x 16 0 16 24\n");
	ASSERT_EQ(run.status, 0) << run.err;
	NImage image;
	ASSERT_TRUE(image.loadBMP("t.bmp"));
	for (int y = 0; y < 24; ++y)
	{
		// The legend gives a, b and c the indices 1, 2 and 3, so row 4 holds "b", 1 + 4 % 3 = 2.
		// Column 0 has taken over the blank FF of column 15.
		EXPECT_EQ(*image.pixelAddress(16 + 15, y), 1 + y % 3) << y;
		EXPECT_EQ(*image.pixelAddress(16, y), 0xFF) << y;
	}
}
