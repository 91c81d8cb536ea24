/*
 * Gives the painter faulty paint sources, palette sources and command lines, and checks the exit
 * status, the error text and the output folder after each. Paint faults sit in a table and are
 * appended to a shared prefix that already declares and fills a valid image, so an empty folder
 * also shows that this image was not left behind. Status 1 stands for input that cannot be used,
 * status 2 for a command line answered with the usage text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "PaintFolder.h"
#include "TestFiles.h"

// Sources with one fault each: the painter names file and line, exits with a failure and leaves
// no output behind, not even the images declared before the fault.

namespace
{
// Lines 1 to 7; every fault below starts on line 8.
const char PREFIX[] = "colours\n"
                      ". = FF\n"
                      "a = 01\n"
                      "r = FF0000\n"
                      "\n"
                      "image ok.bmp 8 8 sheet\n"
                      "fill a\n";

// One row of the table: the text that breaks the source and what the painter must say about it.
// The fault may span several lines and needs no final newline, as the test adds one.
struct Refusal
{
	const char* fault; // follows PREFIX
	// Counted in the whole source, not in the fault: the first line of the fault is 8, so a bad
	// row right under its command is on 9. A line added to PREFIX shifts every number in the
	// table.
	int line;
	// Looked for anywhere in the error text, so a part of the message is enough.
	const char* message;
};

const Refusal PAINT_REFUSALS[] = {
    {"grid 4 0\naaaaa", 9, "the 5 x 1 area at (4, 0) does not lie inside the 8 x 8 image ok.bmp"},
    {"grid 0 7\na\na", 10, "the 1 x 1 area at (0, 8) does not lie inside"},
    {"grid 0 0", 8, "no rows follow"},
    {"def d\naa\n\nstamp d 7 0", 11,
     "stamped row from line 9: row: the 2 x 1 area at (7, 0) does not lie inside"},
    {"stamp nothing 0 0", 8, "no stamp named 'nothing'"},
    {"grid 0 0\naQ", 9, "the character 'Q' is not in the legend"},
    {"rect 0 0 1 1 Z", 8, "the character 'Z' is not in the legend"},
    {"colours\nX = 100", 9, "palette index 100 is above FF"},
    {"colours\nX = 12345", 9, "'12345' is neither a palette index"},
    {"colours\nXY = 01", 9, "expected a legend line 'C = VALUE'"},
    {"image z.bmp 0 8 indexed", 8, "an image of 0 x 8 is refused: sides run from 1 to 4096"},
    {"image z.bmp 4097 1 rgb", 8, "an image of 4097 x 1 is refused"},
    {"image z.bmp 12 8 sheet", 8, "a sheet of 12 x 8 is refused: sheet sides are multiples of 8 up to 1024"},
    {"image z.bmp 1032 8 sheet", 8, "a sheet of 1032 x 8 is refused"},
    {"image ../z.bmp 8 8 sheet", 8, "'../z.bmp' is not a bare file name"},
    {"image sub/z.bmp 8 8 sheet", 8, "'sub/z.bmp' is not a bare file name"},
    {"image .z.bmp 8 8 sheet", 8, "'.z.bmp' is not a bare file name"},
    {"image z.png 8 8 rgb", 8, "'z.png' ends neither in .bmp nor in .dds"},
    {"image z.dds 8 8 sheet", 8, "sheet images are 8-bit BMP files"},
    {"image z.bmp 8 8 sprite", 8, "unknown image kind 'sprite'"},
    {"image ok.bmp 8 8 sheet", 8, "the image ok.bmp is declared twice"},
    {"rect -1 0 2 2 a", 8, "the 2 x 2 area at (-1, 0) does not lie inside"},
    {"rect 0 0 1 a", 8, "expected 'rect X Y W H A'"},
    {"paint 1 2", 8, "unknown command 'paint'"},
    {"fill r", 8, "'r': the colour FF0000FF cannot be painted into ok.bmp, which holds palette indices"},
    {"image c.bmp 2 2 rgb\nfill a", 9,
     "'a': the palette index 01 cannot be painted into c.bmp, which holds colours"},
    {"colours\nh = FF000080\n\nimage c.bmp 2 2 rgb\nfill h", 12,
     "is not opaque, and the rgb image c.bmp has no alpha"},
    {"tile 0 0\naaaaaaaa\naaaaaaaa\naaaaaaaa\naaaaaaaa\naaaaaaaa\naaaaaaaa\naaaaaaaa", 8,
     "a 8 x 8 block needs 8 rows, found 7"},
    {"tile 0 0\naaaaaaaa\naaaaaaaa\naaaaaaaaa\naaaaaaaa\naaaaaaaa\naaaaaaaa\naaaaaaaa\naaaaaaaa", 11,
     "needs 8 characters, found 9"},
    {"tile 1 0\naaaaaaaa\naaaaaaaa\naaaaaaaa\naaaaaaaa\naaaaaaaa\naaaaaaaa\naaaaaaaa\naaaaaaaa", 9,
     "the 8 x 1 area at (8, 0) does not lie inside"},
    {"frame 0 4 0 0\na", 8, "W is 0; it runs from 1 to 4096"},
    {"copy 0 0 4 4 6 0", 8, "copy target: the 4 x 4 area at (6, 0) does not lie inside"},
    {"checker 0 0 2 2 a . 0", 8, "SIZE is 0; it runs from 1 to 4096"},
    {"dither 0 0 2 2 a . 17", 8, "LEVEL is 17; it runs from 0 to 16"},
    {"noise 0 0 2 2 a . density 101 seed 1", 8, "PERCENT is 101; it runs from 0 to 100"},
    {"noise 0 0 2 2 a . density 50 seed -1", 8, "SEED is -1"},
    {"noise 0 0 2 2 a . dens 50 seed 1", 8, "expected 'noise X Y W H A B density PERCENT seed SEED'"},
    {"mirror-x 0 0 9 1", 8, "the 9 x 1 area at (0, 0) does not lie inside"},
};

std::string PaletteListing(int first, int last)
{
	std::string text;
	for (int i = first; i <= last; ++i)
	{
		char line[32];
		snprintf(line, sizeof line, "%02X = %02X%02X%02X\n", i, i, i, i);
		text += line;
	}
	return text;
}
} // namespace

TEST(PainterRefusals, FaultsNameTheLineAndLeaveNoOutput)
{
	for (const Refusal& refusal : PAINT_REFUSALS)
	{
		// Names the failing row, as all rows run in one test.
		SCOPED_TRACE(refusal.fault);
		// A new folder for each row, so output left by one cannot fail the next.
		PaintFolder folder;
		ToolRun run = folder.Paint(std::string(PREFIX) + refusal.fault + "\n");
		EXPECT_EQ(run.status, 1);
		const std::string where = "src.paint.txt:" + std::to_string(refusal.line) + ": ";
		EXPECT_NE(run.err.find(where), std::string::npos) << run.err;
		EXPECT_NE(run.err.find(refusal.message), std::string::npos) << run.err;
		EXPECT_TRUE(folder.OutNames().empty());
	}
}

TEST(PainterRefusals, PaintingStartsOnlyOnceAnImageIsDeclared)
{
	PaintFolder folder;
	// Written out in full because PREFIX declares an image, which would hide this fault.
	ToolRun run = folder.Paint("colours\na = 01\n\nfill a\n");
	EXPECT_EQ(run.status, 1);
	EXPECT_NE(run.err.find("src.paint.txt:4: 'fill' paints, but no image has been declared yet"),
	          std::string::npos)
	    << run.err;
}

TEST(PainterRefusals, AFailedRunLeavesTheOldOutputAsItWas)
{
	PaintFolder folder;
	// The same name as the image PREFIX declares, with bytes that are no BMP, so any rewrite of
	// the file would show.
	WriteBytes(folder.OutFile("ok.bmp"), "earlier");
	ToolRun run = folder.Paint(std::string(PREFIX) + "grid 0 0\naQ\n");
	EXPECT_EQ(run.status, 1);
	// Also rules out a second file left beside the old one.
	EXPECT_EQ(folder.OutNames(), std::vector<std::string>{"ok.bmp"});
	EXPECT_EQ(ReadBytes(folder.OutFile("ok.bmp")), "earlier");
}

TEST(PainterRefusals, PaletteSourcesNeedExactlyTheirEntries)
{
	const struct
	{
		std::string source;
		std::string message;
	} refusals[] = {
	    {PaletteListing(0x00, 0xFE), "src.pal.txt: entry FF is missing: a palette lists all 256 entries"},
	    {"", "src.pal.txt: entry 00 is missing"},
	    {"00 = 000000\n" + PaletteListing(0x00, 0xFF),
	     "src.pal.txt:2: entry 00 is given twice (first on line 1)"},
	    {PaletteListing(0x00, 0xFF) + "100 = 000000\n", "src.pal.txt:257: palette index 100 is above FF"},
	    {"00 = 00000000\n", "src.pal.txt:1: expected 'II = RRGGBB'"},
	    {"00 = 01\n", "src.pal.txt:1: expected 'II = RRGGBB'"},
	    {"00 000000\n", "src.pal.txt:1: expected 'II = RRGGBB'"},
	    {PaletteListing(0x00, 0xFF) + "signal 5 1.75 1\n", "src.pal.txt:257: expected 'II = RRGGBB'"},
	    {"signal 5 1.75 1\n00 = 000000\n", "src.pal.txt:2: a signal palette is made from its one line alone"},
	    {"signal 5 x 1\n", "src.pal.txt:1: expected 'signal TINT I Q' with three numbers"},
	    {"signal 5 1.75\n", "src.pal.txt:1: expected 'signal TINT I Q'"},
	    {"signal nan 1.75 1\n", "src.pal.txt:1: expected 'signal TINT I Q'"},
	    {"signal 5 1.75 0\n", "src.pal.txt:1: the I and Q weights must be above 0"},
	};
	for (const auto& refusal : refusals)
	{
		SCOPED_TRACE(refusal.message);
		PaintFolder folder;
		ToolRun run = folder.Palette(refusal.source, "p.pal");
		EXPECT_EQ(run.status, 1);
		EXPECT_NE(run.err.find(refusal.message), std::string::npos) << run.err;
		EXPECT_TRUE(folder.OutNames().empty());
	}
}

TEST(PainterRefusals, CommandLinesThatCannotRun)
{
	PaintFolder folder;
	// A source without faults, so the runs that use it fail through their other arguments or
	// through what dump expects.
	const std::string source = folder.Write("s.paint.txt", "colours\na = 01\n\nimage a.bmp 1 1 rgb\n");
	const struct
	{
		std::vector<std::string> args;
		int status;
		std::string message;
	} runs[] = {
	    {{"paint", source, folder.OutFile("absent")},
	     1,
	     "the output folder " + folder.OutFile("absent") + " does not exist"},
	    {{"paint", folder.OutFile("none.paint.txt"), folder.Out()},
	     1,
	     "none.paint.txt: cannot read the file"},
	    {{"palette", folder.OutFile("none.pal.txt"), folder.OutFile("p.pal")},
	     1,
	     "none.pal.txt: cannot read the file"},
	    {{"dump", folder.OutFile("none.bmp")}, 1, "none.bmp cannot be read as a BMP image"},
	    {{"dump", source}, 1, "cannot be read as a BMP image"},
	    {{"paint", source}, 2, "usage: painter paint"},
	    {{"draw", source, folder.Out()}, 2, "usage: painter paint"},
	    {{"dump", source, "--colours", source}, 2, "usage: painter paint"},
	};
	for (const auto& expected : runs)
	{
		SCOPED_TRACE(expected.message);
		// Passes the arguments exactly as listed, which allows an unknown command or a missing
		// argument.
		ToolRun run = PaintFolder::Run(expected.args);
		EXPECT_EQ(run.status, expected.status);
		EXPECT_NE(run.err.find(expected.message), std::string::npos) << run.err;
	}
	// Checked once at the end, since all these runs share one folder.
	EXPECT_TRUE(folder.OutNames().empty());
}
