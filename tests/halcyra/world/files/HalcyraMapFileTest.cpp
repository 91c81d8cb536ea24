/*
 * Feeds byte strings built by the MapFixtures helpers to the map reader and checks what arrives in
 * the fixture's world. Load takes the bytes of a map and Open takes a path; both return the log
 * text, in which a failed read names "OpenMapFile". The tests go from the layout of each version
 * through single fields of a room record to the treatment of repeated records, counts, earlier
 * contents, paths and packs. Where a test fills the world before reading, it does so to tell a
 * cleared or kept world from one that was empty all along.
 */
#include <gtest/gtest.h>

#include <string>

#include "HalcyraWorld.h"
#include "MapFileFixture.h"
#include "MapFixtures.h"
#include "NStreamMgr.h"
#include "PackFixtures.h"

using namespace MapFixtures;

namespace
{
using MapFile = MapFileFixture;

TEST_F(MapFile, EveryVersionReadsItsOwnLayoutAndDropsWhatTheGameDoesNotUse)
{
	for (const Layout& layout : LAYOUTS)
	{
		SCOPED_TRACE("version " + layout.Name());
		const std::string log = Load(SampleMapBytes(layout, FILLED_DROPPED));
		// A file that cannot be opened or is damaged gets a line starting with this word, so its
		// absence means the whole layout was accepted.
		EXPECT_EQ(log.find("OpenMapFile"), std::string::npos) << log;
		ExpectSampleWorld(world, layout);
	}
}

TEST_F(MapFile, RegionMetadataBecomesANodeOfItsElements)
{
	Load(SampleMapBytes(Latest()));
	// An ASSERT, because the lines below index both regions and must not run when one is missing.
	ASSERT_EQ(world.scrollRegions.count, 2u);
	const NDefFileNode& node = world.scrollRegions[0].metadataNode;
	ASSERT_EQ(node.Children.count, 2u);
	EXPECT_STREQ(node.GetChildByName(NHashedString("music")).GetKeyValue(NHashedString("name")).GetText(),
	             "Theme");
	// Only the presence of this element is checked: isDummy tells a lookup that found nothing from
	// a real child.
	EXPECT_FALSE(node.GetChildByName(NHashedString("Safe")).isDummy);
	EXPECT_EQ(world.scrollRegions[1].metadataNode.Children.count, 0u);
}

TEST_F(MapFile, ExitFlagsSayWhichFieldsFollow)
{
	struct Case
	{
		const char* what;
		std::string bytes;
		bool hasRoom, hasMap, hasTarget, hasPosition, door;
	};
	// An exit is a type byte, a flag byte and then only the fields its flags announce. 0x01 brings
	// two numbers, 0x0C a string and then two numbers, while 0x10 sets door without adding a byte.
	const Case cases[] = {
	    {"no flags: only the type", U8(9) + U8(0x00), false, false, false, false, false},
	    {"door alone: no destination", U8(9) + U8(0x10), false, false, false, false, true},
	    {"the high bits carry nothing", U8(9) + U8(0xE0), false, false, false, false, false},
	    {"room", U8(9) + U8(0x01) + U32(4) + U32((uint32_t)-6), true, false, false, false, false},
	    {"target and position", U8(9) + U8(0x0C) + Str("Spot") + U32(12) + U32(34), false, false, true, true,
	     false},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		// The six zeros are the other three exits, each a type byte and a flag byte of 0. If the
		// reader took too many or too few bytes for the top exit, they would no longer line up.
		Load(MapBytes(Latest(), {0, 0}, 1, RoomRecord(Latest(), 0, 0, {}, "", c.bytes + Zeros(6))));
		const EdgeTransition& exit = world.RoomAt(0, 0).exits[HalcyraRoom::EXIT_TOP];
		EXPECT_EQ(exit.TransitionType, 9);
		EXPECT_EQ(exit.hasRoom, c.hasRoom);
		EXPECT_EQ(exit.hasMap, c.hasMap);
		EXPECT_EQ(exit.hasTarget, c.hasTarget);
		EXPECT_EQ(exit.hasPosition, c.hasPosition);
		EXPECT_EQ(exit.door, c.door);
		// No case sets footsteps by a flag of its own; it comes out equal to door.
		EXPECT_EQ(exit.footsteps, c.door);
		EXPECT_EQ(exit.roomX, c.hasRoom ? 4 : 0);
		EXPECT_EQ(exit.roomY, c.hasRoom ? -6 : 0);
		// The file spells the name "Spot", so this also holds the reader to names that match
		// whatever their case.
		EXPECT_EQ(exit.targetName, c.hasTarget ? NHashedString("SPOT", false) : NHashedString());
		EXPECT_EQ(exit.x, c.hasPosition ? 12 : 0);
		EXPECT_EQ(exit.y, c.hasPosition ? 34 : 0);
		// The next exit starts right after the fields the flags announced.
		EXPECT_EQ(world.RoomAt(0, 0).exits[HalcyraRoom::EXIT_BOTTOM].TransitionType, 0);
	}
}

TEST_F(MapFile, ColumnsAndRowsAreSignedKindAndSheetAreNot)
{
	// Each cell is four bytes in the order column, row, kind, sheet, and the background cell
	// precedes the foreground one. As a signed byte 0x80 is -128 and 0xFE is -2, while 0xFF gives
	// -1 as a column but 255 as a kind.
	const std::string cells = U8(0xFF) + U8(0x80) + U8(0xFF) + U8(0xC8) + U8(0x7F) + U8(0xFE) + U8(2) + U8(3);
	Load(MapBytes(Latest(), {0, 0}, 1, RoomRecord(Latest(), 0, 0, {}, cells)));
	const HalcyraRoom& room = world.RoomAt(0, 0);
	const HalcyraTile& background = room.Cell(HalcyraRoom::BACKGROUND, 0, 0);
	const HalcyraTile& foreground = room.Cell(HalcyraRoom::FOREGROUND, 0, 0);
	EXPECT_EQ(background.column, -1);
	EXPECT_EQ(background.row, -128);
	EXPECT_EQ(background.kind, 255);
	EXPECT_EQ(background.sheet, 200);
	EXPECT_EQ(foreground.column, 127);
	EXPECT_EQ(foreground.row, -2);
	EXPECT_EQ(foreground.kind, 2);
	EXPECT_EQ(foreground.sheet, 3);
}

TEST_F(MapFile, CellsAreStoredColumnByColumn)
{
	// The third pair of cells in the file is column 0, row 2; the 29th is column 1, row 0.
	std::string cells = Zeros(2 * 4 * 28) + CellBytes(Latest(), {5, 6, 0, 0});
	// A pair takes 2 * 4 bytes, so offset 16 skips two pairs and the four bytes replace just the
	// background half of the third.
	cells.replace(2 * 4 * 2, 4, CellBytes(Latest(), {7, 8, 0, 0}));
	Load(MapBytes(Latest(), {0, 0}, 1, RoomRecord(Latest(), 0, 0, {}, cells)));
	const HalcyraRoom& room = world.RoomAt(0, 0);
	EXPECT_EQ(room.Cell(HalcyraRoom::BACKGROUND, 0, 2).column, 7);
	EXPECT_EQ(room.Cell(HalcyraRoom::BACKGROUND, 1, 0).column, 5);
	// The layer in memory has the same order as the file: column * 28 + row, here 1 * 28 + 0.
	EXPECT_EQ(room.layers[HalcyraRoom::BACKGROUND][28].row, 6);
}

TEST_F(MapFile, ASecondRecordOfARoomAddsItsIdsAndOverwritesCellsAndExits)
{
	// U8(4) is the type of the top exit; the seven zeros are its flags and the three other exits,
	// two bytes each.
	const std::string first =
	    RoomRecord(Latest(), 1, 1, {10, 11}, CellBytes(Latest(), {3, 3, 0, 0}), U8(4) + Zeros(7));
	const std::string second =
	    RoomRecord(Latest(), 1, 1, {12}, CellBytes(Latest(), {6, 6, 1, 0}), U8(5) + Zeros(7));
	// The header announces two records, yet they share the coordinates (1, 1) and end up as one
	// room.
	Load(MapBytes(Latest(), {1, 1}, 2, first + second));
	ASSERT_EQ(world.rooms.count, 1u);
	const HalcyraRoom& room = world.RoomAt(1, 1);
	// Ids are appended in file order, those of the first record first.
	EXPECT_EQ(std::vector<int32_t>(room.entityIds.begin(), room.entityIds.end()),
	          (std::vector<int32_t>{10, 11, 12}));
	EXPECT_EQ(room.Cell(HalcyraRoom::BACKGROUND, 0, 0).column, 6);
	EXPECT_EQ(room.Cell(HalcyraRoom::BACKGROUND, 0, 0).kind, 1);
	EXPECT_EQ(room.exits[HalcyraRoom::EXIT_TOP].TransitionType, 5);
}

TEST_F(MapFile, CountsOfZeroOrLessReadNoRecords)
{
	// The substr drops the first 12 bytes of a valid record, its x, y and id count, which the
	// three numbers before it replace. The cells and exits then have to start right after the
	// count of -2.
	const std::string room = U32(0) + U32(0) + U32((uint32_t)-2) + RoomRecord(Latest(), 0, 0, {}).substr(12);
	const std::string log = Load(MapBytes(Latest(), {3, 4}, 1, room, U32((uint32_t)-7)));
	EXPECT_EQ(log.find("OpenMapFile"), std::string::npos) << log;
	EXPECT_TRUE(world.HasRoom(0, 0));
	EXPECT_EQ(world.RoomAt(0, 0).entityIds.count, 0u);
	EXPECT_EQ(world.scrollRegions.count, 0u);
	Load(MapBytes(Latest(), {3, 4}, -1, ""));
	EXPECT_EQ(world.rooms.count, 0u);
	// The start room comes from the header and is kept even though the map has no rooms.
	EXPECT_EQ(world.currentRoomX, 3);
	EXPECT_EQ(world.currentRoomY, 4);
}

TEST_F(MapFile, ReadingReplacesTheRoomsAndRegionsOfTheMapBefore)
{
	// The file below has no room (40, 40), so a reader that merged instead of replacing would
	// leave this one behind.
	world.rooms[40][40].entityIds.push(1);
	world.scrollRegions.push(Region(0, 0, 1, 1));
	Load(MapBytes(Latest(), {0, 0}, 1, RoomRecord(Latest(), 0, 0, {})));
	EXPECT_EQ(world.rooms.count, 1u);
	EXPECT_FALSE(world.HasRoom(40, 40));
	EXPECT_EQ(world.scrollRegions.count, 0u);
}

TEST_F(MapFile, ANullOrEmptyPathChangesNothing)
{
	world.rooms[2][3].entityIds.push(1);
	world.currentRoomX = 2;
	world.currentRoomY = 3;
	// The cast gives both elements the type const char*; a bare nullptr would leave the list
	// without a common type to deduce.
	for (const char* path : {(const char*)nullptr, ""})
	{
		// No path is no request to load: nothing is logged and the old map stays, unlike a path
		// that names a missing file, which empties the world.
		EXPECT_EQ(Open(path), "");
		EXPECT_TRUE(world.HasRoom(2, 3));
		EXPECT_EQ(world.currentRoomX, 2);
		EXPECT_EQ(world.currentRoomY, 3);
	}
}

TEST_F(MapFile, AMissingFileLeavesTheWorldEmptyAndIsLogged)
{
	FillSampleWorld(world);
	const std::string log = Open("Maps/none.map");
	EXPECT_TRUE(IsEmpty(world));
	EXPECT_NE(log.find("OpenMapFile: Maps/none.map: cannot be opened"), std::string::npos) << log;
}

TEST_F(MapFile, MapsAreReadFromPacksUpToTheEndOfTheirEntry)
{
	const std::string whole = SampleMapBytes(Latest());
	// The bytes missing from the cut map lie right after it in the pack.
	const std::string cut = whole.substr(0, whole.size() - 10);
	const std::string pack = content->Path("Maps.npk");
	ASSERT_TRUE(PackFixtures::BuildPack(
	    pack,
	    {{"Maps/whole.map", whole}, {"Maps/cut.map", cut}, {"rest.bin", whole.substr(whole.size() - 10)}}));
	NStreamMgr::GetInstance()->AddSourcePack(pack.c_str());
	// The entry is named "Maps/whole.map", so the lookup in a pack has to ignore case.
	EXPECT_EQ(Open("maps/WHOLE.map").find("OpenMapFile"), std::string::npos);
	ExpectSampleWorld(world, Latest());
	// A reader that ran past the end of the entry would find the last ten bytes in rest.bin and
	// accept the map. The world still holds the whole map here, so the damaged read also has to
	// clear it.
	const std::string log = Open("Maps/cut.map");
	EXPECT_TRUE(IsEmpty(world));
	EXPECT_NE(log.find("damaged at byte"), std::string::npos) << log;
}
} // namespace
