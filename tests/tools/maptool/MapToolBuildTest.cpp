/*
 * Checks maptool's map builder end to end: a map text goes into a MapToolFolder, the tool runs as
 * a process, and its test.map is either loaded into a HalcyraWorld or compared byte by byte.
 * LoadMap opens whatever test.map the last build left, so each test asserts exit status 0 before
 * it loads or reads the file. Most of the format is covered by the DESCRIBED table, whose rows
 * pair a text with a check on the loaded world. The remaining tests cover format versions, equal
 * output for differently spaced sources, and warnings about region metadata.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "HalcyraWorld.h"
#include "MapSources.h"
#include "MapToolFolder.h"
#include "TestFiles.h"

// Map texts built by maptool and read back by the game's own reader: the world must be the one
// the text describes.

using MapSources::Room;
using MapSources::Rows;

namespace
{
// One row of the table. The check runs only once the text has built with status 0, so it may take
// for granted that a file was there to load.
struct Described
{
	const char* what;
	std::string text;
	std::function<void(const HalcyraWorld&)> check;
};

// Compares field by field so that a failure names the field that differs. The braces used for
// expected tiles run column, row, kind, sheet, while a legend line starts with the sheet: "# = 2 5
// 6" is {5, 6, KIND_PLAIN, 2}.
void ExpectTile(const HalcyraTile& tile, HalcyraTile expected)
{
	EXPECT_EQ(tile.column, expected.column);
	EXPECT_EQ(tile.row, expected.row);
	EXPECT_EQ(tile.kind, expected.kind);
	EXPECT_EQ(tile.sheet, expected.sheet);
}

// What a '.' in a grid becomes. Column and row are both -1; a tile with only one of them at -1 is
// not an empty cell, and dump-map refuses it.
const HalcyraTile EMPTY{-1, -1, HalcyraTile::KIND_PLAIN, 0};

// One line per form: sheet, column and row for a plain tile, or sheet, "anim" or "custom", and an
// index. The index lands in the tile's column with row 0, so "~ = 1 anim 3" is {3, 0,
// KIND_ANIMATED, 1}. M takes the top values, as the file keeps the sheet in one byte and the
// column and row in signed ones. The last symbol is two bytes long but fills one grid column, so
// rows must be split by character, not by byte. The blank line at the end closes the legend.
const std::string LEGEND = "legend\n"
                           "# = 2 5 6\n"
                           "~ = 1 anim 3\n"
                           "g = 0 custom 127\n"
                           "M = 255 127 127\n"
                           "\xC3\xA9 = 3 1 1\n\n"; // é

// Walks the whole layer, so one stray tile fails. The trace gives the position, which the messages
// of ExpectTile lack.
void ExpectEveryCell(const HalcyraRoom& room, int layer, HalcyraTile expected)
{
	for (int column = 0; column < HalcyraRoom::COLUMNS; ++column)
		for (int row = 0; row < HalcyraRoom::ROWS; ++row)
		{
			SCOPED_TRACE(std::to_string(column) + ", " + std::to_string(row));
			ExpectTile(room.Cell(layer, column, row), expected);
		}
}

const Described DESCRIBED[] = {
    {"cells of every kind, drawn as seen: row 0 on top, column 0 on the left",
     LEGEND + "room 0 0\nbg\n" +
         Rows({{1, 0, "#"}, {31, 27, "~"}, {0, 27, "g"}, {5, 6, "\xC3\xA9"}, {30, 1, "M"}}) + "fg\n" +
         Rows({{2, 3, "#"}}),
     [](const HalcyraWorld& world)
     {
	     // The cells sit at or near the corners, (31, 27) being the last column and row, so a
	     // flipped or shifted grid misses them.
	     const HalcyraRoom& room = world.RoomAt(0, 0);
	     ExpectTile(room.Cell(HalcyraRoom::BACKGROUND, 1, 0), {5, 6, HalcyraTile::KIND_PLAIN, 2});
	     ExpectTile(room.Cell(HalcyraRoom::BACKGROUND, 31, 27), {3, 0, HalcyraTile::KIND_ANIMATED, 1});
	     ExpectTile(room.Cell(HalcyraRoom::BACKGROUND, 0, 27), {127, 0, HalcyraTile::KIND_CUSTOM, 0});
	     ExpectTile(room.Cell(HalcyraRoom::BACKGROUND, 5, 6), {1, 1, HalcyraTile::KIND_PLAIN, 3});
	     ExpectTile(room.Cell(HalcyraRoom::BACKGROUND, 30, 1), {127, 127, HalcyraTile::KIND_PLAIN, 255});
	     ExpectTile(room.Cell(HalcyraRoom::BACKGROUND, 0, 0), EMPTY);
	     // (0, 1) mirrors the '#' at (1, 0): it would be filled if columns and rows were swapped.
	     // (3, 2) does the same for the foreground tile at (2, 3).
	     ExpectTile(room.Cell(HalcyraRoom::BACKGROUND, 0, 1), EMPTY);
	     ExpectTile(room.Cell(HalcyraRoom::FOREGROUND, 2, 3), {5, 6, HalcyraTile::KIND_PLAIN, 2});
	     ExpectTile(room.Cell(HalcyraRoom::FOREGROUND, 3, 2), EMPTY);
     }},
    {"a room without fg has an empty foreground", LEGEND + Room(0, 0, "", {{0, 0, "#"}}),
     [](const HalcyraWorld& world)
     {
	     ExpectEveryCell(world.RoomAt(0, 0), HalcyraRoom::FOREGROUND, EMPTY);
	     // Shows that the background was read, so the empty foreground above isn't just a room
	     // with nothing in it.
	     ExpectTile(world.RoomAt(0, 0).Cell(HalcyraRoom::BACKGROUND, 0, 0),
	                {5, 6, HalcyraTile::KIND_PLAIN, 2});
     }},
    {"a grid of the same character everywhere", LEGEND + "room 0 0\nbg\n" + Rows({}, "~"),
     [](const HalcyraWorld& world) {
	     ExpectEveryCell(world.RoomAt(0, 0), HalcyraRoom::BACKGROUND, {3, 0, HalcyraTile::KIND_ANIMATED, 1});
     }},
    {"exits with every field and flag",
     Room(0, 0,
          "exit top map \"Ice World\" room 1 0 target FromOverworld type 2\n"
          "exit bottom pos -8 16 door\n"
          "exit left type 255\n"
          "exit right target \"two words\" room -32768 32768 map Overworld\n"),
     [](const HalcyraWorld& world)
     {
	     // The exit lines give their fields in different orders, and the right one puts target
	     // before room and map. Fields are found by their keyword, not by their place.
	     const EdgeTransition* exits = world.RoomAt(0, 0).exits;
	     const EdgeTransition& top = exits[HalcyraRoom::EXIT_TOP];
	     EXPECT_TRUE(top.hasMap && top.hasRoom && top.hasTarget);
	     // No word in the text names footsteps: the flag is off here and on for the bottom exit,
	     // where "door" sets both it and the door flag.
	     EXPECT_FALSE(top.hasPosition || top.door || top.footsteps);
	     EXPECT_EQ(top.mapName, NHashedString("Ice World"));
	     EXPECT_EQ(top.targetName, NHashedString("FromOverworld"));
	     EXPECT_EQ(top.roomX, 1);
	     EXPECT_EQ(top.roomY, 0);
	     EXPECT_EQ(top.TransitionType, 2);
	     const EdgeTransition& bottom = exits[HalcyraRoom::EXIT_BOTTOM];
	     EXPECT_FALSE(bottom.hasMap || bottom.hasRoom || bottom.hasTarget);
	     EXPECT_TRUE(bottom.hasPosition && bottom.door && bottom.footsteps);
	     EXPECT_EQ(bottom.x, -8);
	     EXPECT_EQ(bottom.y, 16);
	     // An exit line without "type" gets type 0, the same as an exit with no line at all.
	     EXPECT_EQ(bottom.TransitionType, 0);
	     const EdgeTransition& left = exits[HalcyraRoom::EXIT_LEFT];
	     EXPECT_FALSE(left.hasMap || left.hasRoom || left.hasTarget || left.hasPosition || left.door);
	     EXPECT_EQ(left.TransitionType, 255);
	     const EdgeTransition& right = exits[HalcyraRoom::EXIT_RIGHT];
	     EXPECT_EQ(right.targetName, NHashedString("two words"));
	     EXPECT_EQ(right.mapName, NHashedString("Overworld"));
	     // -32768 and 32768 are both accepted, so a room coordinate needs more than 16 bits: a
	     // signed 16 bit value would stop at 32767.
	     EXPECT_EQ(right.roomX, -32768);
	     EXPECT_EQ(right.roomY, 32768);
     }},
    {"a room without exits keeps the default ones", Room(0, 0),
     [](const HalcyraWorld& world)
     {
	     for (const EdgeTransition& exit : world.RoomAt(0, 0).exits)
	     {
		     EXPECT_FALSE(exit.hasMap || exit.hasRoom || exit.hasTarget || exit.hasPosition || exit.door);
		     EXPECT_EQ(exit.TransitionType, 0);
	     }
     }},
    {"entity ids in order over several lines", Room(0, 0, "entities 4d276775 92000002\nentities 00000001\n"),
     [](const HalcyraWorld& world)
     {
	     const NUtilVector<int32_t>& ids = world.RoomAt(0, 0).entityIds;
	     // Ids from a second entities line are added to those of the first. The assert guards the
	     // indexing below.
	     ASSERT_EQ(ids.count, 3u);
	     EXPECT_EQ(ids[0], 0x4d276775);
	     // The id is above the largest int32_t, so it is held as a negative number with the same
	     // 32 bits.
	     EXPECT_EQ(ids[1], (int32_t)0x92000002);
	     EXPECT_EQ(ids[2], 1);
     }},
    {"the start room and rooms anywhere within reach",
     "start -3 7\n" + Room(32768, -32768) + Room(-3, 7) + Room(2, -1),
     [](const HalcyraWorld& world)
     {
	     // The start room is neither the first in the text nor (0, 0), so the value can only come
	     // from the start line.
	     EXPECT_EQ(world.currentRoomX, -3);
	     EXPECT_EQ(world.currentRoomY, 7);
	     EXPECT_TRUE(world.HasRoom(32768, -32768));
	     EXPECT_TRUE(world.HasRoom(-3, 7));
	     EXPECT_TRUE(world.HasRoom(2, -1));
	     EXPECT_FALSE(world.HasRoom(0, 0));
     }},
    {"regions with colour and parsed metadata, in order",
     Room(0, 0) + "region 0 0 2 1 colour FF102030 meta <BGMusic Name=\"Ice\"/><Safe/>\n"
                  "region -4 2 1 3\n"
                  "region 5 5 16 16 colour 00000000\n",
     [](const HalcyraWorld& world)
     {
	     ASSERT_EQ(world.scrollRegions.count, 3u);
	     const ScrollRegion& first = world.scrollRegions[0];
	     EXPECT_EQ(first.left, 0);
	     EXPECT_EQ(first.top, 0);
	     // The text gives x, y, width and height, while the loaded region holds edges: right is 0
	     // + 2 and bottom 0 + 1. For the second region right is -4 + 1 = -3 and bottom 2 + 3 = 5.
	     EXPECT_EQ(first.right, 2);
	     EXPECT_EQ(first.bottom, 1);
	     EXPECT_TRUE(first.hasColour);
	     // The text is AARRGGBB but NColor8 takes red, green, blue, alpha, so the leading FF ends
	     // up last.
	     EXPECT_EQ(first.colour, NColor8(0x10, 0x20, 0x30, 0xFF));
	     EXPECT_STREQ(first.metadata.GetText(), "<BGMusic Name=\"Ice\"/><Safe/>");
	     const NDefFileNode& settings = first.metadataNode;
	     EXPECT_STREQ(
	         settings.GetChildByName(NHashedString("BGMusic")).GetKeyValue(NHashedString("Name")).GetText(),
	         "Ice");
	     // Safe has no keys, so the check is that the element itself was found.
	     EXPECT_FALSE(settings.GetChildByName(NHashedString("Safe")).isDummy);
	     const ScrollRegion& second = world.scrollRegions[1];
	     EXPECT_EQ(second.left, -4);
	     EXPECT_EQ(second.right, -3);
	     EXPECT_EQ(second.bottom, 5);
	     EXPECT_FALSE(second.hasColour);
	     // Without "colour" the region still holds opaque black, so hasColour has to be asked
	     // before the colour is used.
	     EXPECT_EQ(second.colour, NColor8(0, 0, 0, 255));
	     EXPECT_EQ(second.metadataNode.Children.count, 0u);
	     // An all-zero colour that was written down still counts as set; the flag comes from the
	     // keyword, not from the value.
	     EXPECT_TRUE(world.scrollRegions[2].hasColour);
	     EXPECT_EQ(world.scrollRegions[2].colour, NColor8(0, 0, 0, 0));
     }},
};

// The text of a map of two rooms in a given version.
std::string Versioned(const char* version)
{
	// Room (1, 1) stands before (0, 0), so the rooms aren't in the order of their coordinates. The
	// tile uses sheet 0, column 3 and row 4.
	return std::string("version ") + version + "\nlegend\n# = 0 3 4\n\n" + Room(1, 1, "", {{7, 8, "#"}}) +
	       Room(0, 0, "exit left room 1 1\n");
}
} // namespace

TEST(MapToolBuild, TextsBecomeTheWorldsTheyDescribe)
{
	for (const Described& described : DESCRIBED)
	{
		SCOPED_TRACE(described.what);
		// A new folder for each row keeps a test.map from an earlier row from being loaded in
		// place of this one's.
		MapToolFolder folder;
		const ToolRun run = folder.BuildMap(described.text);
		// An assert leaves the whole test, so rows after a failed build aren't run.
		ASSERT_EQ(run.status, 0) << run.err;
		HalcyraWorld world;
		MapToolFolder::LoadMap(world);
		described.check(world);
	}
}

TEST(MapToolBuild, EveryVersionHoldsTheSameRooms)
{
	for (const char* version : {"2.0", "3.0", "3.1", "3.3", "3.4", "4.0"})
	{
		SCOPED_TRACE(version);
		MapToolFolder folder;
		const ToolRun run = folder.BuildMap(Versioned(version));
		ASSERT_EQ(run.status, 0) << run.err;
		HalcyraWorld world;
		MapToolFolder::LoadMap(world);
		EXPECT_EQ(world.rooms.count, 2u);
		ExpectTile(world.RoomAt(1, 1).Cell(HalcyraRoom::BACKGROUND, 7, 8),
		           {3, 4, HalcyraTile::KIND_PLAIN, 0});
		// The mirror of (7, 8), which catches columns and rows swapped in the cell layout of one
		// version alone.
		ExpectTile(world.RoomAt(1, 1).Cell(HalcyraRoom::BACKGROUND, 8, 7), EMPTY);
		EXPECT_TRUE(world.RoomAt(0, 0).exits[HalcyraRoom::EXIT_LEFT].hasRoom);
	}
}

TEST(MapToolBuild, TheSameTextGivesTheSameBytes)
{
	const std::string text = Versioned("3.4") + "region 0 0 2 2 meta <Area/>\n";
	std::string crlf;
	// Turns each line feed into CR LF, so a carriage return must not end up in a name, a grid row
	// or the meta text.
	for (char c : text)
		crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
	// A line starting with '#' is a comment here, while inside the legend of the same text "# = 0
	// 3 4" defines a symbol. The two blanks indent the version line.
	const std::string spaced = "# the same map, with comments and blanks\n\n  " + text;
	MapToolFolder first;
	ASSERT_EQ(first.BuildMap(text).status, 0);
	const std::string bytes = ReadBytes(first.OutFile("test.map"));
	// The unchanged text is built again too, in another folder, so neither the path nor the run
	// may leave a mark in the file.
	for (const std::string& again : {text, crlf, spaced})
	{
		MapToolFolder folder;
		const ToolRun run = folder.BuildMap(again);
		ASSERT_EQ(run.status, 0) << run.err;
		// Compared inside EXPECT_TRUE so that a failure doesn't print two binary files.
		EXPECT_TRUE(ReadBytes(folder.OutFile("test.map")) == bytes);
	}
}

TEST(MapToolBuild, RegionMetaTheGameWouldDropBuildsWithAWarningNamingIt)
{
	const std::string names = "(BGMusic, Sprite, Safe, Underwater, Speedrun, Minimap)";
	const struct
	{
		const char* meta;
		// Texts that must each appear behind the file and line prefix; an empty list means the
		// build must give no warning. The first case has <safe/> in lower case and expects none,
		// so the case of a name doesn't matter.
		std::vector<std::string> warnings;
	} cases[] = {
	    {"<BGMusic Name=\"Ice\"/><safe/>", {}},
	    {"<Safe/><Area/>", {"the region's meta element <Area> is no setting the game reads " + names}},
	    {"<Area/>", {"the region's meta element <Area> is no setting"}},
	    // Toxic is a key of Underwater, not an element inside it.
	    {"<Underwater><Toxic/></Underwater>",
	     {"the region's meta element <Toxic> inside <Underwater> is never read: a setting is read by its "
	      "keys alone"}},
	    // Beside a setting the wrapper is only one element the game drops.
	    {"<Area><Safe/></Area><Minimap Name=\"Ice\"/>", {"the region's meta element <Area> is no setting"}},
	};
	const std::string room = Room(0, 0);
	const std::string where =
	    "src.map.txt:" + std::to_string(std::count(room.begin(), room.end(), '\n') + 1) + ": warning: ";
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.meta);
		MapToolFolder folder;
		const ToolRun run = folder.BuildMap(room + "region 0 0 1 1 meta " + c.meta + "\n");
		// A warning alone leaves the exit status at 0.
		ASSERT_EQ(run.status, 0) << run.err;
		// Counts the warnings as well as matching them, so an extra one fails even when the
		// expected ones are all there.
		size_t warnings = 0;
		for (size_t at = run.err.find("warning: "); at != std::string::npos;
		     at = run.err.find("warning: ", at + 1))
			++warnings;
		EXPECT_EQ(warnings, c.warnings.size()) << run.err;
		for (const std::string& warning : c.warnings)
			EXPECT_NE(run.err.find(where + warning), std::string::npos) << run.err;
	}
}
