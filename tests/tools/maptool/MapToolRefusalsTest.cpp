#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapSources.h"
#include "MapToolFolder.h"
#include "TestFiles.h"

// Sources with one fault each, above all what the game's readers would misread or drop: maptool
// names file and line, exits with a failure and leaves no output behind.

using MapSources::Room;
using MapSources::Rows;

namespace
{
// Lines 1 to 5; every fault below starts on line 6.
const char MAP_PREFIX[] = "version 3.4\n"
                          "legend\n"
                          "# = 0 1 2\n"
                          "~ = 0 anim 1\n"
                          "\n";

// One faulty source and the complaint it must cause, used for maps and sheets alike.
struct Refusal
{
	std::string fault; // follows the prefix
	// Counted from 1 in the whole source, so for a map the five prefix lines are included.
	int line;
	// Any part of the error text will do, as ExpectRefused searches for it; entries that repeat a
	// fault often give only the start.
	const char* message;
};

// Rows 1 to 28 of a bg grid that starts on line 7 lie on lines 8 to 35.
std::string RowsWith(int row, const std::string& text)
{
	std::string rows;
	for (int r = 0; r < 28; ++r)
		rows += (r == row ? text : std::string(32, '.')) + "\n";
	return rows;
}

// A region of rooms whose background is drawn whole: 896 drawn tiles each.
// That many attributes, each with its leading blank.
std::string AttributesText(int count)
{
	// The index makes the names differ, so that a long list breaks the limit on their number and
	// not a rule about repeated names. The leading blank lets the text follow "<A" directly.
	std::string text;
	for (int i = 0; i < count; ++i)
		text += " a" + std::to_string(i) + "=\"\"";
	return text;
}

// An 'entities' line of that many ids.
std::string EntitiesLine(int count)
{
	// The same id is repeated, as only the number of ids matters. A line of 1000 and one of 25
	// make 1025, one above the limit of 1024 for a room; neither line breaks it alone, so the
	// second is the one named.
	std::string line = "entities";
	for (int i = 0; i < count; ++i)
		line += " 000004d2";
	return line;
}

std::string DrawnRooms(int count)
{
	std::string text;
	for (int x = 0; x < count; ++x)
		text += "room " + std::to_string(x) + " 0\nbg\n" + Rows({}, "#") + "\n";
	return text;
}

const Refusal MAP_REFUSALS[] = {
    {"legend\nx = 0 128 0", 7,
     "column 128 is above 127: the map file keeps it in a signed byte, which the game reads as -128"},
    {"legend\nx = 0 0 200", 7, "row 200 is above 127"},
    {"legend\nx = 0 anim 128", 7, "index 128 is above 127"},
    {"legend\nx = 0 custom 300", 7, "index 300 is above 127"},
    {"legend\nx = 256 0 0", 7, "sheet 256 lies outside 0 to 255"},
    {"legend\nx = 0 -1 0", 7, "column -1 is below 0; '.' is the empty cell"},
    {"legend\n. = 0 0 0", 7, "'.' is the empty cell and takes no legend line"},
    {"legend\n# = 0 0 0", 7, "'#' is in the legend twice"},
    {"legend\nxy = 0 0 0", 7, "expected a legend line 'C = SHEET COLUMN ROW'"},
    {"legend\nx = 0 anim", 7, "expected a legend line"},
    {"legend\nx = 0 1 2 3", 7, "expected a legend line"},
    {"legend", 6, "no legend lines follow"},
    {Room(0, 0) + Room(0, 0), 37, "the room (0, 0) is given twice (first on line 6); the game would merge"},
    {"room 32769 0", 6, "the room (32769, 0) lies beyond 32768 rooms from (0, 0)"},
    {"room 0 -40000", 6, "the room (0, -40000) lies beyond 32768 rooms"},
    {"start 0 99999", 6, "the start (0, 99999) lies beyond 32768 rooms"},
    {"room 0 0\nexit top room 0 32769", 7, "the exit's room (0, 32769) lies beyond 32768 rooms"},
    {"room 0 0\nbg\n" + RowsWith(3, std::string(31, '.')), 11, "row has 31 cells, not 32"},
    {"room 0 0\nbg\n" + RowsWith(0, std::string(33, '#')), 8, "row has 33 cells, not 32"},
    {"room 0 0\nbg\n" + RowsWith(5, std::string(10, '.') + " " + std::string(21, '.')), 13,
     "a blank or tab at cell 10: grids take none"},
    {"room 0 0\nbg\n" + RowsWith(27, "..\t" + std::string(29, '.')), 35, "a blank or tab at cell 2"},
    {"room 0 0\nbg\n" + RowsWith(1, "Z" + std::string(31, '.')), 9, "'Z' at cell 0 is not in the legend"},
    {"room 0 0\nbg\n" + RowsWith(1, "\xFF" + std::string(31, '.')), 9,
     "the byte FF at cell 0 starts no UTF-8"},
    {"room 0 0\nbg\n" + RowsWith(2, "\xC3(" + std::string(30, '.')), 10,
     "the byte C3 at cell 0 starts no UTF-8"},
    {"room 0 0\nbg\n" + Rows().substr(33), 7, "bg grid has 27 rows, not 28"},
    {"room 0 0\nbg\n" + Rows() + "fg\n" + Rows().substr(33 * 20), 36, "fg grid has 8 rows, not 28"},
    {"room 0 0\nbg\n" + Rows() + "bg\n" + Rows(), 36, "the room's bg grid is given twice"},
    {"room 0 0\nentities 1234", 7, "the entity id '1234' is not 8 hex digits"},
    {"room 0 0\nentities 1234567g", 7, "the entity id '1234567g' is not 8 hex digits"},
    {"room 0 0\nentities", 7, "expected 'entities ID...'"},
    {"room 0 0\n" + EntitiesLine(1000) + "\n" + EntitiesLine(25), 8,
     "the room (0, 0) holds more than 1024 entities; the game refuses such a map"},
    {"room 0 0\nexit up", 7, "expected 'exit top|bottom|left|right ...', found 'up'"},
    {"room 0 0\nexit top\nexit top door", 8, "the room's top exit is given twice"},
    {"room 0 0\nexit top map a map b", 7, "the exit's map is given twice"},
    {"room 0 0\nexit top map \"open", 7, "expected 'map NAME'"},
    {"room 0 0\nexit top target Null", 7, "the target \"Null\" is the engine's null name"},
    {"room 0 0\nexit top type 256", 7, "expected 'type T' with T from 0 to 255"},
    {"room 0 0\nexit top pos 1", 7, "expected 'pos X Y'"},
    {"room 0 0\nexit top warp", 7, "unknown exit field 'warp'"},
    {"room 0 0\nexit top", 6, "the room (0, 0) has no bg grid"},
    {"exit top", 6, "'exit' belongs to a room: a 'room X Y' line comes first"},
    {"bg", 6, "'bg' belongs to a room"},
    {"paint 1 2", 6, "unknown command 'paint'"},
    {"version 3.2", 6, "the version comes once"},
    {Room(0, 0) + "version 3.4", 37, "the version comes once, before any room or region"},
    {"start 0 0\nstart 1 1", 7, "the start room is given twice"},
    {"region 0 0 17 16", 6, "the region holds 272 rooms; the game drops a region of more than 256"},
    {"region 0 0 0 1", 6, "the region is 0 x 1 rooms; a region is at least one room wide and high"},
    {"region 0 0 2 -1", 6, "the region is 2 x -1 rooms"},
    {"region 0 0 1 1 colour 102030", 6, "expected 'colour AARRGGBB' with 8 hex digits"},
    {"region 0 0 1 1 shade", 6, "unknown region field 'shade'"},
    {"region 0 0 1 1 meta <Area>", 6, "the region's meta does not read as XML: <Area> has no end tag"},
    {"region 0 0 1 1 meta Overworld", 6, "the words \"Overworld\" lie outside every element"},
    {"region 0 0 1 1 meta <A/> and more", 6, "the words \"and more\" lie outside every element"},
    {"region 0 0 1 1 meta <A b=c/>", 6, "the attribute b of <A> has no value in quotes"},
    {"region 0 0 1 1 meta <A b=\"c/>", 6, "the attribute b of <A> has no closing quote"},
    {"region 0 0 1 1 meta <A></B>", 6, "</B> closes <A>"},
    {"region 0 0 1 1 meta </A>", 6, "</A> closes no element"},
    {"region 0 0 1 1 meta <A", 6, "the tag <A> is not closed with '>'"},
    {"region 0 0 1 1 meta <A><!-- x", 6, "a declaration or comment is not closed"},
    {"region 0 0 1 1 meta < >", 6, "a '<' starts no element"},
    {"region 0 0 1 1 meta <Area><Safe/><BGMusic Name=\"Ice\"/></Area>", 6,
     "the region's meta is one <Area> around <Safe>, which the game never reads: it reads the settings "
     "BGMusic, Sprite, Safe, Underwater, Speedrun, Minimap as top-level elements, so write them without "
     "<Area>"},
    {"region 0 0 1 1 meta <A" + AttributesText(1025) + "/>", 6,
     "the region's meta does not read as XML: the engine's XML reader refuses it: the element <A> has more "
     "than "
     "1024 attributes"},
    {DrawnRooms(19) + "region 0 0 19 1", 6 + 19 * 31,
     "the region draws 17024 bg tiles; one layer of a region draws at most 16384"},
};

const char* const PRE_SHEET_VERSIONS[] = {"version 3.1\nlegend\nx = 1 0 0\n\n", "version 3.0\n"};

const Refusal SHEET_REFUSALS[] = {
    {"collision\n#.\n#", 3, "row has 1 cells, not 2 as the first row"},
    {"collision\n#\tx", 2, "a blank or tab at cell 1"},
    {"collision\n#x", 2, "'x' at cell 1 is no collision type; the types are .#^-~=%NQ"},
    {"collision", 1, "no rows follow"},
    {"collision\n#\n\ncollision\n#", 4, "the collision grid is given twice"},
    {"anim water period 0.5 frames", 1, "the animated tile \"water\" has no frames"},
    {"anim water period 0.5", 1, "the animated tile \"water\" has no frames"},
    {"anim water period 0 frames 0,0", 1,
     "the animated tile \"water\" needs a period of seconds above 0, found '0'"},
    {"anim water period -1 frames 0,0", 1, "needs a period of seconds above 0, found '-1'"},
    {"anim water period nan frames 0,0", 1, "needs a period of seconds above 0, found 'nan'"},
    {"anim water frames 0,0", 1, "the animated tile \"water\" has no period"},
    {"anim water period 1 frames 0,0 1", 1, "the frame '1' of the animated tile \"water\" is not C,R"},
    {"anim water period 1 frames -1,0", 1, "the frame '-1,0' of the animated tile \"water\" is not C,R"},
    {"anim water period 1 random 2 frames 0,0", 1, "expected 'random 0' or 'random 1'"},
    {"anim water period 1 period 2 frames 0,0", 1, "unknown or repeated field 'period'"},
    {"anim", 1, "expected 'anim NAME period P"},
    {"custom ghost\nstate off 0 0", 1,
     "the custom tile \"ghost\" has 1 states; a custom tile has at least two"},
    {"custom ghost\nstate a 0 0\nstate b 0 1\n\ncustom door\nanim w period 1 frames 0,0", 5,
     "the custom tile \"door\" has 0 states"},
    {"custom ghost props <Ghost Aura=red/>", 1,
     "the props do not read as XML: the attribute Aura of <Ghost> has no value in quotes"},
    {"custom ghost\nstate a 0 0 props <X>\nstate b 0 1", 2,
     "the props do not read as XML: <X> has no end tag"},
    {"custom ghost shiny", 1, "expected 'props XML' or the end of the line"},
    {"custom ghost\nstate a 0", 2, "expected 'state NAME C R [props XML]'"},
    {"custom ghost\nstate a -1 0", 2, "expected 'state NAME C R [props XML]'"},
    {"state a 0 0", 1, "'state' belongs to a custom tile"},
    {"tile 0 0", 1, "unknown command 'tile'"},
};

void ExpectRefused(const ToolRun& run, const std::string& where, const char* message)
{
	// Status 1 stands for a fault in the work itself; a command line that is wrong gives 2, as the
	// last test shows.
	EXPECT_EQ(run.status, 1);
	// Place and message are searched for separately, so text may stand between them. The whole
	// error output is printed when either is absent.
	EXPECT_NE(run.err.find(where), std::string::npos) << run.err;
	EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
}
} // namespace

TEST(MapToolRefusals, MapFaultsNameTheLineAndLeaveNoOutput)
{
	for (const Refusal& refusal : MAP_REFUSALS)
	{
		// Some faults hold whole rooms, the longest 19 of them, so the trace shows just the first
		// 60 characters.
		SCOPED_TRACE(refusal.fault.substr(0, 60));
		// A new folder for each entry, so that an output found below can only come from this
		// build.
		MapToolFolder folder;
		const ToolRun run = folder.BuildMap(MAP_PREFIX + refusal.fault + "\n");
		ExpectRefused(run, "src.map.txt:" + std::to_string(refusal.line) + ": ", refusal.message);
		EXPECT_TRUE(folder.OutNames().empty());
	}
}

TEST(MapToolRefusals, WhatAnEarlierVersionCannotStoreIsRefused)
{
	const struct
	{
		// The complete source, without MAP_PREFIX: the prefix sets version 3.4, and a second
		// version line would be a fault of its own.
		std::string text;
		int line;
		const char* message;
	} refusals[] = {
	    {std::string(PRE_SHEET_VERSIONS[0]) + Room(0, 0, "", {{4, 2, "x"}}), 9,
	     "'x' at cell 4 lies on sheet 1, but a map file before version 3.2 has no sheet byte"},
	    {std::string(PRE_SHEET_VERSIONS[1]) + Room(0, 0) + "region 0 0 1 1 colour FF000000", 33,
	     "a map file before version 3.1 has no region colour or meta"},
	    {std::string(PRE_SHEET_VERSIONS[1]) + "region 0 0 1 1 meta <A/>", 2, "before version 3.1"},
	    {"version 3\n", 1, "expected 'version N.R'"},
	    {"version 3.256\n", 1, "expected 'version N.R' with N and R from 0 to 255"},
	};
	for (const auto& refusal : refusals)
	{
		// The message serves as the trace because the first two sources are long grids, which
		// would bury it.
		SCOPED_TRACE(refusal.message);
		MapToolFolder folder;
		ExpectRefused(folder.BuildMap(refusal.text), "src.map.txt:" + std::to_string(refusal.line) + ": ",
		              refusal.message);
		EXPECT_TRUE(folder.OutNames().empty());
	}
}

TEST(MapToolRefusals, SheetFaultsNameTheLineAndLeaveNoOutput)
{
	for (const Refusal& refusal : SHEET_REFUSALS)
	{
		SCOPED_TRACE(refusal.fault);
		MapToolFolder folder;
		// The texts carry no final line end of their own; it is added here.
		ExpectRefused(folder.BuildSheet(refusal.fault + "\n"),
		              "src.sheet.txt:" + std::to_string(refusal.line) + ": ", refusal.message);
		EXPECT_TRUE(folder.OutNames().empty());
	}
}

TEST(MapToolRefusals, AFailedBuildLeavesTheOldOutputsAsTheyWere)
{
	MapToolFolder folder;
	for (const char* name : {"test.map", "test.col", "test.ani", "test.cus"})
		WriteBytes(folder.OutFile(name), "earlier");
	// The fault comes after a complete room, so a tool that wrote while it read would already have
	// touched the old map.
	EXPECT_EQ(folder.BuildMap(Room(0, 0) + Room(0, 0)).status, 1);
	// Here the source opens with a good collision row, and the refusal must spare all three sheet
	// files, not just the one that belongs to the faulty part.
	EXPECT_EQ(folder.BuildSheet("collision\n#\ncustom c\nstate a 0 0\n").status, 1);
	for (const char* name : {"test.map", "test.col", "test.ani", "test.cus"})
		EXPECT_EQ(ReadBytes(folder.OutFile(name)), "earlier") << name;
	// The list is compared in order, so the names stand alphabetically. It also shows that no
	// further file, such as a half-written one, stays behind.
	EXPECT_EQ(folder.OutNames(), (std::vector<std::string>{"test.ani", "test.col", "test.cus", "test.map"}));
}

TEST(MapToolRefusals, CommandLinesThatCannotRun)
{
	MapToolFolder folder;
	const std::string map = folder.Write("ok.map.txt", Room(0, 0));
	const std::string sheet = folder.Write("ok.sheet.txt", "collision\n#\n");
	// A room without a bg grid, which serves below as a faulty legend source.
	const std::string bad = folder.Write("bad.map.txt", "room 0 0\n");
	// Status 1 belongs to commands that are well formed but fail on a file; status 2 comes with
	// the usage text for a missing argument, an unknown option or an unknown command. The dump-map
	// entry with a legend expects the complaint about the legend, although n.map was never built
	// either.
	const struct
	{
		std::vector<std::string> args;
		int status;
		// A std::string and not a plain pointer, because some messages contain the path of this
		// run's folder.
		std::string message;
	} runs[] = {
	    {{"build-map", map, folder.OutFile("absent/test.map")},
	     1,
	     "cannot write " + folder.OutFile("absent/test.map")},
	    {{"build-sheet", sheet, folder.OutFile("a.col"), folder.OutFile("absent/a.ani"),
	      folder.OutFile("a.cus")},
	     1,
	     "cannot write " + folder.OutFile("absent/a.ani")},
	    {{"build-map", folder.OutFile("none.map.txt"), folder.OutFile("n.map")},
	     1,
	     "none.map.txt: cannot read the file"},
	    {{"build-sheet", folder.OutFile("none.txt"), "a", "b", "c"}, 1, "none.txt: cannot read the file"},
	    {{"dump-map", folder.OutFile("n.map"), "--legend", bad},
	     1,
	     "bad.map.txt:1: the room (0, 0) has no bg grid"},
	    {{"build-map", map}, 2, "usage: maptool build-map"},
	    {{"dump-map", map, "--colours", map}, 2, "usage: maptool build-map"},
	    {{"dump-sheet", map}, 2, "usage: maptool build-map"},
	    {{"draw", map, map}, 2, "usage: maptool build-map"},
	};
	for (const auto& expected : runs)
	{
		SCOPED_TRACE(expected.message);
		// Run passes the arguments on unchanged, whereas BuildMap and the other helpers stand for
		// complete commands and could not express these.
		const ToolRun run = MapToolFolder::Run(expected.args);
		EXPECT_EQ(run.status, expected.status);
		EXPECT_NE(run.err.find(expected.message), std::string::npos) << run.err;
	}
}
