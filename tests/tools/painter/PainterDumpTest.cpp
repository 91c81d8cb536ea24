/*
 * Checks the painter's dump command against its paint command. Text is painted, dumped and
 * compared as text, or the dump is painted again and the two files compared byte for byte. The
 * remaining tests cover the characters a dump picks without a legend and its refusal when an image
 * has too many values.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "PaintFolder.h"
#include "TestFiles.h"

// Dump writes an image back as paint-source text: the canonical form of a source, which paints
// the same bytes again.

namespace
{
// Sources in canonical form: the image line, the legend of the values used in ascending order,
// one grid.
const char* const CANONICAL[] = {
    "image s.bmp 8 8 sheet\ncolours\nK = 0D\nW = 30\n. = FF\n\ngrid 0 0\nKKKKKKKK\nKW....WK\nKW....WK\n"
    "KW....WK\nKW....WK\nKW....WK\nKWWWWWWK\nKKKKKKKK\n",
    "image i.bmp 3 2 indexed\ncolours\na = 00\nb = 3D\n\ngrid 0 0\naba\nbab\n",
    "image c.bmp 2 2 rgb\ncolours\nk = 000000\nr = FF0000\n. = FF00FF\n\ngrid 0 0\nkr\n.k\n",
    "image a.bmp 3 1 rgba\ncolours\n. = 00000000\nt = 00FF0080\nw = FFFFFFFF\n\ngrid 0 0\nwt.\n",
};
} // namespace

TEST(PainterDump, ACanonicalSourceComesBackAsItWas)
{
	for (const char* source : CANONICAL)
	{
		SCOPED_TRACE(source);
		PaintFolder folder;
		const std::string path = folder.Write("src.paint.txt", source);
		ASSERT_EQ(PaintFolder::Run({"paint", path, folder.Out()}).status, 0);
		// "image " takes six characters and each name in the table five, as in "s.bmp". A longer
		// name added there would be cut short here.
		const std::string name = std::string(source).substr(6, 5);
		// The source itself serves as the legend; without it the dump would pick its own
		// characters and the text would differ.
		ToolRun dump = PaintFolder::Run({"dump", folder.OutFile(name), "--legend", path});
		EXPECT_EQ(dump.status, 0) << dump.err;
		EXPECT_EQ(dump.out, source);
	}
}

TEST(PainterDump, WithoutALegendCharactersFollowTheValues)
{
	PaintFolder folder;
	ASSERT_EQ(folder
	              .Paint("colours\nW = 30\nK = 0D\nB = 12\n. = FF\n\n"
	                     "image s.bmp 8 1 indexed\ngrid 0 0\nKWB.BWK.\n")
	              .status,
	          0);
	ToolRun dump = PaintFolder::Run({"dump", folder.OutFile("s.bmp")});
	EXPECT_EQ(dump.status, 0) << dump.err;
	// Values are numbered in ascending order, 0D, 12, 30 as 0, 1, 2, whatever their order in the
	// source, and FF keeps '.'. So "KWB." becomes "021.".
	EXPECT_EQ(dump.out,
	          "image s.bmp 8 1 indexed\ncolours\n0 = 0D\n1 = 12\n2 = 30\n. = FF\n\ngrid 0 0\n021.120.\n");
}

// The dump holds one grid in place of the noise, outline and checker commands, so the text differs
// from the source and only the files can be compared.
TEST(PainterDump, TheDumpPaintsTheSameBytes)
{
	// Recipes, odd widths and values of both kinds.
	PaintFolder folder;
	ASSERT_EQ(
	    folder
	        .Paint("colours\na = 01\nb = 21\nc = 31\nq = 0D\n\n"
	               "image n.bmp 13 5 indexed\nnoise 0 0 13 5 a b density 30 seed 99\noutline 0 0 13 5 c\n"
	               "image r.bmp 5 3 rgba\ncolours\nx = 10203040\ny = 50607080\n\nchecker 0 0 5 3 x y 2\n")
	        .status,
	    0);
	for (const char* name : {"n.bmp", "r.bmp"})
	{
		SCOPED_TRACE(name);
		ToolRun dump = PaintFolder::Run({"dump", folder.OutFile(name)});
		ASSERT_EQ(dump.status, 0) << dump.err;
		// A second folder keeps the repainted image from replacing the one it is compared with.
		PaintFolder again;
		ASSERT_EQ(again.Paint(dump.out).status, 0);
		EXPECT_EQ(ReadBytes(again.OutFile(name)), ReadBytes(folder.OutFile(name)));
	}
}

TEST(PainterDump, ImagesWithMoreValuesThanCharactersAreRefused)
{
	PaintFolder folder;
	std::string source = "image many.bmp 100 1 rgb\n";
	for (int x = 0; x < 100; ++x)
	{
		char line[64];
		// Each pass redefines "v" and paints one pixel, so the columns hold 000000 to 000063. All
		// 100 are covered, which leaves no blank pixel to add another value.
		snprintf(line, sizeof line, "colours\nv = %06X\n\ngrid %d 0\nv\n", x, x);
		source += line;
	}
	ASSERT_EQ(folder.Paint(source).status, 0);
	ToolRun dump = PaintFolder::Run({"dump", folder.OutFile("many.bmp")});
	EXPECT_EQ(dump.status, 1);
	EXPECT_NE(dump.err.find("the image holds 100 values, more than a text legend has characters"),
	          std::string::npos)
	    << dump.err;
}
