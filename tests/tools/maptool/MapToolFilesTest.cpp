/*
 * Pins down the exact bytes maptool writes, so that a mistake shared by the game's writer and
 * reader, which a round trip would hide, still shows up. Bytes, I32 and Text assemble the expected
 * data; Built runs the tool on a map text and returns the file. Offsets are counted from HEADER,
 * CELLS and EXITS, which fit a file of the default version whose first room has no entities.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "MapSources.h"
#include "MapToolFolder.h"
#include "TestFiles.h"

// The bytes maptool writes, against the layouts of the map and sheet files.

using MapSources::Room;
using MapSources::Rows;

namespace
{
// Takes ints so that values such as 0xFF can be listed without a cast; each keeps its low byte.
std::string Bytes(std::initializer_list<int> values)
{
	std::string bytes;
	for (int value : values)
		bytes += (char)value;
	return bytes;
}

// Lowest byte first, whatever the machine's own order. The unsigned copy keeps the shifts of a
// negative value free of sign bits: -2 gives FE FF FF FF.
std::string I32(int32_t value)
{
	const uint32_t bits = (uint32_t)value;
	return Bytes({(int)(bits & 0xFF), (int)(bits >> 8 & 0xFF), (int)(bits >> 16 & 0xFF), (int)(bits >> 24)});
}

// A string is its length in bytes and then the bytes, with no zero at the end; an empty one is
// four zero bytes.
std::string Text(const std::string& text)
{
	return I32((int32_t)text.size()) + text;
}

std::string Built(const MapToolFolder& folder, const std::string& text)
{
	// If the build fails, the failure is recorded with the tool's message and the caller still
	// gets whatever the read returns.
	const ToolRun run = folder.BuildMap(text);
	EXPECT_EQ(run.status, 0) << run.err;
	return ReadBytes(folder.OutFile("test.map"));
}

// Header, one room record and the region count: what follows the room's cells starts here.
const size_t HEADER = 22;
// The 12 bytes are the room's x, y and entity count. With entities their records come in between
// and the cells start later.
const size_t CELLS = HEADER + 12;
// 32 * 28 = 896 positions, two layers, 4 bytes a cell: 34 + 7168 = 7202.
const size_t EXITS = CELLS + 896 * 2 * 4;
} // namespace

TEST(MapToolFiles, OneEmptyRoomTakesTheSizeOfItsVersion)
{
	const struct
	{
		const char* version;
		// For 3.4 this is 7202 + 4 exits of 2 bytes + a region count of 4 = 7214. The 3.0 file is
		// 1792 bytes shorter, one byte for each of its 896 * 2 cells.
		size_t size;
	} sizes[] = {{"3.4", 7214}, {"3.0", 5422}, {"2.0", 8494}};
	for (const auto& expected : sizes)
	{
		SCOPED_TRACE(expected.version);
		MapToolFolder folder;
		const std::string bytes =
		    Built(folder, std::string("version ") + expected.version + "\n" + Room(0, 0));
		EXPECT_EQ(bytes.size(), expected.size);
	}
}

TEST(MapToolFiles, CellsRunColumnByColumnWhileTheTextRunsRowByRow)
{
	MapToolFolder folder;
	const std::string bytes =
	    Built(folder, "legend\n# = 2 5 6\n~ = 1 anim 3\n\n" + Room(0, 0, "", {{1, 0, "#"}, {0, 1, "~"}}));
	ASSERT_EQ(bytes.size(), 7214u);
	// The text has no version line, and the file starts with 3, 4: that is the version used by
	// default.
	EXPECT_EQ(bytes.substr(0, HEADER), Bytes({3, 4}) + I32(0) + I32(0) + std::string(8, '\0') + I32(1));
	EXPECT_EQ(bytes.substr(HEADER, 12), I32(0) + I32(0) + I32(0));
	// A cell is column, row, kind and sheet. Each position takes 8 bytes for its two layers, so
	// column 1 starts 28 positions on, at 34 + 28 * 8 = 258.
	const std::string empty = Bytes({0xFF, 0xFF, 0, 0});
	// Background then foreground of (column 0, row 0), then of (0, 1): the text's second row.
	EXPECT_EQ(bytes.substr(CELLS, 16), empty + empty + Bytes({3, 0, 1, 1}) + empty);
	// Column 1, row 0: the text's first row, second character.
	EXPECT_EQ(bytes.substr(258, 8), Bytes({5, 6, 0, 2}) + empty);
	EXPECT_EQ(bytes.substr(EXITS, 8), std::string(8, '\0'));
}

TEST(MapToolFiles, ExitFlagsSayWhichFieldsFollowInTheirOrder)
{
	// The order in the file is fixed: room, map, target. The second case names them in another
	// order and must give the same bytes.
	const std::string fields = I32(1) + I32(0) + Text("Ice World") + Text("FromOverworld");
	const struct
	{
		const char* exit;
		// The type byte comes first, then the flags: 0x07 covers map, room and target together,
		// 0x08 is pos and 0x10 is door. Door adds no bytes of its own.
		std::string record;
	} exits[] = {
	    {"exit right map \"Ice World\" room 1 0 target FromOverworld type 0", Bytes({0, 0x07}) + fields},
	    {"exit right target FromOverworld map \"Ice World\" door room 1 0", Bytes({0, 0x17}) + fields},
	    {"exit right pos -2 3 type 9", Bytes({9, 0x08}) + I32(-2) + I32(3)},
	    {"exit right door", Bytes({0, 0x10})},
	};
	for (const auto& expected : exits)
	{
		SCOPED_TRACE(expected.exit);
		MapToolFolder folder;
		const std::string bytes = Built(folder, Room(0, 0, std::string(expected.exit) + "\n"));
		// Top, bottom and left stay default, then the right exit and the region count.
		EXPECT_EQ(bytes.substr(EXITS), std::string(6, '\0') + expected.record + I32(0));
	}
}

TEST(MapToolFiles, RegionColourIsStoredAsAARRGGBB)
{
	MapToolFolder folder;
	const std::string bytes = Built(folder, Room(0, 0) + "region -1 2 3 4 colour FF102030 meta <A/>\n");
	// The count follows the four default exits of 2 bytes. Width and height are stored as the text
	// gives them, not as edges, and the colour's bytes run blue, green, red, alpha.
	EXPECT_EQ(bytes.substr(EXITS + 8), I32(1) + I32(-1) + I32(2) + I32(3) + I32(4) + Bytes({1}) +
	                                       Bytes({0x30, 0x20, 0x10, 0xFF}) + Text("<A/>"));
	MapToolFolder plain;
	// Skips the count and the four numbers. A region without a colour still stores one, opaque
	// black, behind a flag of 0.
	EXPECT_EQ(Built(plain, Room(0, 0) + "region 0 0 1 1\n").substr(EXITS + 12 + 16),
	          Bytes({0, 0, 0, 0, 0xFF}) + Text(""));
}

TEST(MapToolFiles, EntityRecordsKeepOnlyTheirIds)
{
	MapToolFolder folder;
	const std::string bytes = Built(folder, Room(0, 0, "entities 4d276775 92000002\n"));
	// Three empty blocks, the id, and the dropped values and extra bytes as zeros.
	const std::string record = I32(0) + I32(0) + I32(0);
	// Starts at the entity count. A record is 12 + 4 + 16 = 32 bytes with the id in the middle,
	// and an id of any sign bit is kept as it is.
	EXPECT_EQ(bytes.substr(HEADER + 8, 4 + 2 * 32), I32(2) + record + I32(0x4d276775) +
	                                                    std::string(16, '\0') + record +
	                                                    I32((int32_t)0x92000002) + std::string(16, '\0'));
}

TEST(MapToolFiles, SheetFilesHoldTheirLayouts)
{
	MapToolFolder folder;
	std::string grid;
	for (int row = 0; row < 28; ++row)
		grid += row == 0 ? ".#..............\n" : "................\n";
	const ToolRun run =
	    folder.BuildSheet("collision\n" + grid + "\nanim water period 0.5 frames 0,3 1,3 2,3 3,3\n");
	ASSERT_EQ(run.status, 0) << run.err;
	const std::vector<std::string> files = folder.SheetBytes();
	// A 2 byte version and two sizes, rows before columns, then one byte for each of the 28 * 16
	// cells.
	ASSERT_EQ(files[0].size(), 10u + 448u);
	EXPECT_EQ(files[0].substr(0, 10), Bytes({1, 0}) + I32(28) + I32(16));
	// The grid is stored column by column, so column 1, row 0 lies at 10 + 28 = 38. The two
	// searches below show that no other cell is set.
	EXPECT_EQ(files[0][38], 1);
	EXPECT_EQ(files[0].find_first_not_of('\0', 10), 38u);
	EXPECT_EQ(files[0].find_last_not_of('\0'), 38u);
	ASSERT_EQ(files[1].size(), 56u);
	// Name, frame count, a column and row for each frame, the period as a 32 bit float (0x3F000000
	// is 0.5), and the random flag, 0 when the text has none: 56 bytes in all.
	EXPECT_EQ(files[1], Bytes({1, 0}) + I32(1) + Text("water") + I32(4) + I32(0) + I32(3) + I32(1) + I32(3) +
	                        I32(2) + I32(3) + I32(3) + I32(3) + I32(0x3F000000) + Bytes({0}));
	EXPECT_EQ(files[2], Bytes({1, 0}) + I32(0));
}

TEST(MapToolFiles, CustomTilesStoreTheirStatesAfterTheirProperties)
{
	MapToolFolder folder;
	const ToolRun run = folder.BuildSheet("custom ghost props <Ghost Aura=\"red\"/>\n"
	                                      "state off 4 0\n"
	                                      "state \"on\" 5 1 props <NoClimb/>\n");
	ASSERT_EQ(run.status, 0) << run.err;
	const std::vector<std::string> files = folder.SheetBytes();
	// Parts the text leaves out still get a file, with the version and zero counts.
	EXPECT_EQ(files[0], Bytes({1, 0}) + I32(0) + I32(0));
	EXPECT_EQ(files[1], Bytes({1, 0}) + I32(0));
	// The state count follows the tile's own properties. The state "off" has none, so it stores an
	// empty string there, and its column and row still come after it.
	EXPECT_EQ(files[2], Bytes({1, 0}) + I32(1) + Text("ghost") + Text("<Ghost Aura=\"red\"/>") + I32(2) +
	                        Text("off") + Text("") + I32(4) + I32(0) + Text("on") + Text("<NoClimb/>") +
	                        I32(5) + I32(1));
}
