/*
 * Checks dump-map and dump-sheet, which print binary files as text, by sending data round the loop
 * of text, file and text. Canonical texts must come back unchanged; other texts may change their
 * form but must build the same bytes again. Files holding values that no text can express are
 * written directly with the game's writers, since the builder has no way to make them, and the
 * dump must then fail with a message that names the value. Damaged and missing files must be
 * refused as well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HalcyraMapWriter.h"
#include "HalcyraSheetWriter.h"
#include "HalcyraWorld.h"
#include "MapSources.h"
#include "MapToolFolder.h"
#include "TestFiles.h"

// Files printed back as text: a canonical text comes back as it is, and what is printed builds
// the same file again.

using MapSources::Cell;
using MapSources::Room;
using MapSources::Rows;

namespace
{
// Canonical means just what the dump prints. Legend letters follow first use, row by row, bg
// before fg, room after room: A at (3, 0), B at (2, 1), C in the fg, D in the second room. A type
// is printed even when it is 0 and door comes last, but the default left exit and the second
// room's empty fg are left out. A change to the order or the defaults of the dump has to be made
// here too.
const std::string CANONICAL_MAP =
    "version 3.4\n"
    "start 1 -2\n"
    "\n"
    "legend\n"
    "A = 0 2 0\n"
    "B = 1 anim 0\n"
    "C = 0 custom 3\n"
    "D = 255 127 127\n"
    "\n"
    "room -1 0\n"
    "entities 4d276775 92000002\n"
    "exit top map \"Ice World\" room 1 0 target FromOverworld type 0\n"
    "exit bottom target \"two words\" type 0\n"
    "exit right pos 5 -7 type 3 door\n"
    "bg\n" +
    Rows({{3, 0, "A"}, {2, 1, "B"}, {31, 27, "A"}}) + "fg\n" + Rows({{0, 0, "C"}}) +
    "\n"
    "room 1 -2\n"
    "bg\n" +
    Rows({{0, 0, "B"}, {1, 0, "D"}}) +
    "\n"
    "region -1 0 2 1 colour FF102030 meta <BGMusic Name=\"Ice\"/>\n"
    "region 1 -2 1 1\n";

// Names are printed in quotes and random always appears, even when it is 0. The period 0.1 has no
// exact value as a 32 bit float, so the dump has to print the short decimal rather than all the
// digits of the stored number.
const std::string CANONICAL_SHEET = "collision\n"
                                    ".#^-\n"
                                    "~=%N\n"
                                    "Q...\n"
                                    "\n"
                                    "anim \"water\" period 0.5 random 1 frames 0,3 1,3\n"
                                    "anim \"lava\" period 0.1 random 0 frames 4,3\n"
                                    "\n"
                                    "custom \"ghost\" props <Ghost Aura=\"red\"/>\n"
                                    "state \"off\" 4 0\n"
                                    "state \"on\" 5 0 props <NoClimb/>\n"
                                    "\n"
                                    "custom \"door\"\n"
                                    "state \"shut\" 0 9\n"
                                    "state \"open\" 1 9\n";

// Sources in other forms than the canonical one: other versions, characters and orders.
const std::string MAP_SOURCES[] = {
    "version 2.0\n" + Room(0, 0),
    "version 3.0\nlegend\nx = 0 1 2\n\n" + Room(4, 4, "exit left room 1 1 type 7\n", {{0, 0, "x"}}),
    "version 3.1\n" + Room(0, 0) + "region 0 0 1 1 meta <A/>\n",
    "version 3.3\nstart 9 9\n" + Room(9, 9, "entities 00000000 ffffffff\n"),
    "version 9.9\nlegend\n\xE2\x96\x88 = 7 anim 127\n\n" + Room(0, 0, "", {{5, 5, "\xE2\x96\x88"}}),
    "legend\n~ = 0 1 1\n\n" + Room(0, 1, "exit right door map m\n", {{1, 1, "~"}}) + "fg\n" +
        Rows({{2, 2, "~"}}) + "\n" + Room(0, 0) + "region 0 0 1 2 colour 00000001\n",
};

// Forms the dump prints differently, such as names without quotes or an anim without random, along
// with a grid of one cell and one 200 columns wide. 0.333 must be printed with enough digits to
// give the same float again.
const std::string SHEET_SOURCES[] = {
    "collision\n#\n",
    "anim w period 0.333 frames 1,1\n",
    "custom c\nstate a 0 0\nstate b 0 1 props <X y='1'/>\n",
    "collision\n" + std::string(200, '~') + "\n" + std::string(200, 'Q') + "\n",
};

// Builds the text, dumps it and builds the dump; the two builds must match.
void ExpectDumpBuildsTheSameMap(const std::string& text)
{
	// The asserts here only leave this function, which has to return void for them, so a caller's
	// loop goes on with its next text.
	MapToolFolder first;
	const ToolRun built = first.BuildMap(text);
	ASSERT_EQ(built.status, 0) << built.err;
	// No legend source is given, so the dump picks its own characters and its text may differ from
	// the one built. That is why files are compared, not texts.
	const ToolRun dumped = first.DumpMap();
	ASSERT_EQ(dumped.status, 0) << dumped.err;
	MapToolFolder second;
	const ToolRun again = second.BuildMap(dumped.out);
	ASSERT_EQ(again.status, 0) << again.err << dumped.out;
	EXPECT_TRUE(ReadBytes(first.OutFile("test.map")) == ReadBytes(second.OutFile("test.map")));
	// The dump of a dump must be the same text, so printing settles after one pass.
	EXPECT_EQ(second.DumpMap().out, dumped.out);
}

// Writes the world with the game's writer and prints it.
ToolRun DumpWritten(const MapToolFolder& folder, const HalcyraWorld& world)
{
	// Goes round the text builder to make worlds it couldn't build. An assert isn't possible in a
	// function that returns a value, so a failed write is recorded and the dump still runs.
	EXPECT_TRUE(HalcyraMapWriter().Write(world, folder.OutFile("test.map").c_str()));
	return folder.DumpMap();
}
} // namespace

TEST(MapToolDump, CanonicalTextsComeBackAsTheyAre)
{
	MapToolFolder folder;
	ASSERT_EQ(folder.BuildMap(CANONICAL_MAP).status, 0);
	const ToolRun map = folder.DumpMap();
	ASSERT_EQ(map.status, 0) << map.err;
	EXPECT_EQ(map.out, CANONICAL_MAP);
	ASSERT_EQ(folder.BuildSheet(CANONICAL_SHEET).status, 0);
	const ToolRun sheet = folder.DumpSheet();
	ASSERT_EQ(sheet.status, 0) << sheet.err;
	EXPECT_EQ(sheet.out, CANONICAL_SHEET);
}

TEST(MapToolDump, DumpsBuildTheSameFilesAgain)
{
	for (const std::string& text : MAP_SOURCES)
	{
		// The start of the text is enough to tell the sources apart in a failure.
		SCOPED_TRACE(text.substr(0, 40));
		ExpectDumpBuildsTheSameMap(text);
	}
	for (const std::string& text : SHEET_SOURCES)
	{
		SCOPED_TRACE(text.substr(0, 40));
		MapToolFolder first;
		MapToolFolder second;
		ASSERT_EQ(first.BuildSheet(text).status, 0);
		const ToolRun dumped = first.DumpSheet();
		ASSERT_EQ(dumped.status, 0) << dumped.err;
		ASSERT_EQ(second.BuildSheet(dumped.out).status, 0) << dumped.out;
		// Compares the collision, animation and custom files together, including those the source
		// says nothing about.
		EXPECT_EQ(first.SheetBytes(), second.SheetBytes());
	}
}

TEST(MapToolDump, LegendComesFromTheGivenTextElseInOrderOfFirstUse)
{
	// z is defined but no cell uses it, so it must be missing from each printed legend.
	const std::string legend = "legend\n# = 0 2 0\n~ = 0 anim 0\nz = 9 9 9\n\n";
	const std::string room = Room(0, 0, "", {{0, 0, "~"}, {1, 0, "#"}, {0, 1, "#"}});
	MapToolFolder folder;
	ASSERT_EQ(folder.BuildMap(legend + room).status, 0);
	const struct
	{
		// Text passed as the legend source; when empty, DumpMap leaves out the --legend option. In
		// the last case A is listed though no cell uses it, so the new symbol for '#' is B.
		std::string given;
		std::string legend;
		std::string firstRow;
	} dumps[] = {
	    {"", "A = 0 anim 0\nB = 0 2 0\n", "AB.............................."},
	    {legend + room, "# = 0 2 0\n~ = 0 anim 0\n", "~#.............................."},
	    {"legend\nA = 5 5 5\n~ = 0 anim 0\n", "~ = 0 anim 0\nB = 0 2 0\n",
	     "~B.............................."},
	};
	for (const auto& expected : dumps)
	{
		SCOPED_TRACE(expected.given);
		const ToolRun run = folder.DumpMap(expected.given);
		ASSERT_EQ(run.status, 0) << run.err;
		// The search text runs from the legend heading to the first grid row without a gap, so an
		// extra or misplaced legend line fails it.
		EXPECT_NE(
		    run.out.find("\nlegend\n" + expected.legend + "\nroom 0 0\nbg\n" + expected.firstRow + "\n"),
		    std::string::npos)
		    << run.out;
	}
}

TEST(MapToolDump, ManyDifferentCellsTakeCharactersBeyondASCII)
{
	// 300 cells, each of its own sheet cell, written with CJK characters.
	std::string legend = "legend\n";
	std::vector<Cell> cells[2];
	for (int i = 0; i < 300; ++i)
	{
		// Builds the UTF-8 bytes of U+4E00 + i: the last byte carries the low six bits and the
		// middle one the rest. For i = 299 that is E4, B8 + 4 = BC and 80 + 43 = AB.
		std::string symbol = "\xE4";
		symbol += (char)(0xB8 + i / 64);
		symbol += (char)(0x80 + i % 64);
		// i % 100 and i / 100 give each i its own sheet cell and keep the column at 99 or less,
		// within the 127 a cell can hold.
		legend += symbol + " = 0 " + std::to_string(i % 100) + " " + std::to_string(i / 100) + "\n";
		// The first 200 cells go to room (0, 0) and the other 100 to (0, 1). Any 32 cells in a row
		// have different columns, so none overwrites another: i = 200 lands at column 8, row 0,
		// and i = 232 at column 8, row 1.
		cells[i / 200].push_back(Cell{i % 32, (i % 200) / 32, symbol});
	}
	const std::string text = legend + "\n" + Room(0, 0, "", cells[0]) + Room(0, 1, "", cells[1]);
	ExpectDumpBuildsTheSameMap(text);
	MapToolFolder folder;
	ASSERT_EQ(folder.BuildMap(text).status, 0);
	// The pool has 26 + 26 + 10 + 31 = 93 ASCII characters, for cells 0 to 92. So cell 92 takes
	// the last, '~', and cell 93 the first one beyond.
	const std::string dumped = folder.DumpMap().out;
	// After A-Z, a-z, 0-9 and the 31 ASCII signs but '.', the pool goes on with À.
	EXPECT_NE(dumped.find("\n~ = 0 92 0\n\xC3\x80 = 0 93 0\n"), std::string::npos);
}

TEST(MapToolDump, WhatNoTextCanHoldIsRefused)
{
	const struct
	{
		const char* what;
		// Makes one change to a world whose room (0, 0) is otherwise empty, so the message can
		// only be about that change.
		std::function<void(HalcyraWorld&)> change;
		std::string message;
	} maps[] = {
	    {"a cell with only its column empty",
	     [](HalcyraWorld& world) {
		     world.rooms[0][0].Cell(HalcyraRoom::BACKGROUND, 3, 4) = {-1, 5, 0, 0};
	     },
	     "the bg cell (3, 4) of the room (0, 0) holds column -1, row 5, kind 0 and sheet 0, which no legend "
	     "line names"},
	    {"a cell of kind none",
	     [](HalcyraWorld& world) {
		     world.rooms[0][0].Cell(HalcyraRoom::FOREGROUND, 0, 0) = {0, 0, 3, 0};
	     },
	     "the fg cell (0, 0) of the room (0, 0) holds column 0, row 0, kind 3"},
	    {"an animated cell with a row",
	     [](HalcyraWorld& world) {
		     // An anim line in a legend holds a sheet and an index but no row, so row 1 would be
		     // lost.
		     world.rooms[0][0].Cell(HalcyraRoom::BACKGROUND, 0, 0) = {2, 1, 1, 0};
	     },
	     "the bg cell (0, 0) of the room (0, 0) holds column 2, row 1, kind 1"},
	    {"a colour the region does not use",
	     [](HalcyraWorld& world)
	     {
		     ScrollRegion region;
		     region.right = region.bottom = 1;
		     // hasColour stays false. The text can only give a colour by switching it on, so this
		     // one would either vanish or become active. The message prints it as AARRGGBB, so
		     // alpha 4 comes first.
		     region.colour = NColor8(1, 2, 3, 4);
		     world.scrollRegions.push(region);
	     },
	     "the region at (0, 0) keeps the colour 04010203 without using it"},
	    {"meta over two lines",
	     [](HalcyraWorld& world)
	     {
		     ScrollRegion region;
		     region.right = region.bottom = 1;
		     // Meta runs to the end of its region line, so a line break would cut it in two.
		     region.metadata = "<A>\n</A>";
		     world.scrollRegions.push(region);
	     },
	     "the region at (0, 0) has meta text with line breaks"},
	    {"a map name with a quote",
	     [](HalcyraWorld& world)
	     {
		     EdgeTransition& exit = world.rooms[0][0].exits[HalcyraRoom::EXIT_LEFT];
		     exit.hasMap = true;
		     exit.mapName = NHashedString("say \"hi\"");
	     },
	     "an exit's map \"say \"hi\"\" holds a double quote"},
	};
	for (const auto& expected : maps)
	{
		SCOPED_TRACE(expected.what);
		MapToolFolder folder;
		HalcyraWorld world;
		// Fills both layers with empty tiles first, so that no other cell can be the one the dump
		// stops at.
		for (auto& layer : world.rooms[0][0].layers)
			for (HalcyraTile& tile : layer)
				tile = {-1, -1, 0, 0};
		expected.change(world);
		const ToolRun run = DumpWritten(folder, world);
		EXPECT_EQ(run.status, 1);
		// Nothing may be printed before the refusal, or half a map could be taken for a whole one.
		EXPECT_EQ(run.out, "");
		EXPECT_NE(run.err.find("test.map: " + expected.message), std::string::npos) << run.err;
	}

	const struct
	{
		const char* what;
		std::function<void(PerPaletteDatum&)> change;
		std::string message;
	} sheets[] = {
	    {"a type no sheet stores",
	     [](PerPaletteDatum& sheet)
	     {
		     // The stride is the number of rows in a column, so the second value pushed is column
		     // 0, row 1.
		     sheet.collisionStride = 2;
		     sheet.collisionColumns = 1;
		     sheet.collision.push(0);
		     sheet.collision.push(9);
	     },
	     "the collision grid holds type 9 at column 0, row 1"},
	    {"a grid without rows", [](PerPaletteDatum& sheet) { sheet.collisionColumns = 3; },
	     "a collision grid of 0 rows and 3 columns has no rows to write"},
	    {"a name with a quote",
	     [](PerPaletteDatum& sheet)
	     {
		     AnimatedTile tile;
		     tile.name = "a\"b";
		     sheet.animatedTiles.push(tile);
	     },
	     "the anim name \"a\"b\" holds a double quote"},
	    {"props with a blank around them",
	     [](PerPaletteDatum& sheet)
	     {
		     CustomTile tile;
		     tile.properties = " <A/>";
		     sheet.customTiles.push(tile);
	     },
	     "the props of a custom have line breaks or blanks around them"},
	};
	for (const auto& expected : sheets)
	{
		SCOPED_TRACE(expected.what);
		MapToolFolder folder;
		PerPaletteDatum sheet;
		expected.change(sheet);
		// dump-sheet takes all three files, so each is written even though a case changes only one
		// of them.
		ASSERT_TRUE(HalcyraSheetWriter::WriteCollisionFile(folder.OutFile("test.col").c_str(), sheet));
		ASSERT_TRUE(HalcyraSheetWriter::WriteAnimationsFile(folder.OutFile("test.ani").c_str(), sheet));
		ASSERT_TRUE(HalcyraSheetWriter::WriteCustomsFile(folder.OutFile("test.cus").c_str(), sheet));
		const ToolRun run = folder.DumpSheet();
		EXPECT_EQ(run.status, 1);
		// The message follows the program's name directly, with no file name between them as there
		// is for maps.
		EXPECT_NE(run.err.find("maptool: " + expected.message), std::string::npos) << run.err;
	}
}

TEST(MapToolDump, FilesTheGameCannotReadAreRefused)
{
	MapToolFolder folder;
	ASSERT_EQ(folder.BuildMap(Room(0, 0)).status, 0);
	ASSERT_EQ(folder.BuildSheet("collision\n#\n").status, 0);
	// 100 of 7214 bytes: the header and the room's first fields are whole, and the data ends among
	// the cells.
	WriteBytes(folder.OutFile("test.map"), ReadBytes(folder.OutFile("test.map")).substr(0, 100));
	const ToolRun map = folder.DumpMap();
	EXPECT_EQ(map.status, 1);
	EXPECT_NE(map.err.find("test.map is no map file the game reads"), std::string::npos) << map.err;
	// Half of the two byte version that starts a sheet file. The collision file before it is still
	// good, so the message has to name this one.
	WriteBytes(folder.OutFile("test.ani"), "\x01");
	const ToolRun sheet = folder.DumpSheet();
	EXPECT_EQ(sheet.status, 1);
	EXPECT_NE(sheet.err.find("test.ani is no sheet file of its kind the game reads"), std::string::npos)
	    << sheet.err;
	// Run is called directly because DumpMap only knows test.map. A missing file gets the same
	// message as a damaged one.
	const ToolRun missing = MapToolFolder::Run({"dump-map", folder.OutFile("none.map")});
	EXPECT_EQ(missing.status, 1);
	EXPECT_NE(missing.err.find("none.map is no map file the game reads"), std::string::npos) << missing.err;
}
