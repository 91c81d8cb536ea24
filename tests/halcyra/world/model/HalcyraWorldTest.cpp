/*
 * Checks what type a tile world reports for a cell, which room a cell outside a room falls into,
 * and what lookups and resets leave behind. Each test starts with two small sheets whose type
 * numbers reveal which sheet cell was read. A query goes from the room to its tile, then through
 * the tile's kind to a sheet cell and its type. Indexing the rooms map inserts a missing room,
 * while the world's own queries must not.
 */
#include <gtest/gtest.h>

#include <climits>

#include "HalcyraGame.h"
#include "HalcyraTileType.h"
#include "HalcyraWorld.h"

namespace
{
const int PLAIN = HalcyraTile::KIND_PLAIN;
const int ANIMATED = HalcyraTile::KIND_ANIMATED;
const int CUSTOM = HalcyraTile::KIND_CUSTOM;
const int NONE = HalcyraTile::KIND_NONE;

// A sheet of 4 columns of 3 rows whose cell (c, r) has type base + 10 c + r, except (3, 2): 200,
// which must read as an unsigned byte.
PerPaletteDatum Sheet(int base)
{
	PerPaletteDatum sheet;
	sheet.collisionColumns = 4;
	sheet.collisionStride = 3;
	for (int column = 0; column < 4; ++column)
	{
		for (int row = 0; row < 3; ++row)
			sheet.collision.push((uint8_t)(base + 10 * column + row));
	}
	// The grid is stored column by column, so cell (3, 2) is at 3 * 3 + 2 = 11. Read as a signed
	// byte, 200 would turn negative.
	sheet.collision[11] = 200;
	return sheet;
}

AnimatedTile Animated(std::initializer_list<AnimatedTileFrame> frames)
{
	AnimatedTile tile;
	for (const AnimatedTileFrame& frame : frames)
		tile.frames.push(frame);
	return tile;
}

CustomTile Custom(std::initializer_list<POINT> cells)
{
	CustomTile tile;
	for (const POINT& cell : cells)
	{
		CustomTileState state;
		state.column = cell.x;
		state.row = cell.y;
		tile.states.push(state);
	}
	return tile;
}

// Sheet 0 with two animated and two custom tiles, the second of each without frames or states,
// and sheet 1 of other types.
class World : public testing::Test
{
protected:
	HalcyraWorld world;
	NCore* savedCore = nullptr;

	void SetUp() override
	{
		savedCore = NCore::Instance;
		// Without a core there is no game to choose a custom tile's state, so its default state is
		// used.
		NCore::Instance = nullptr;
		world.sheets.push(Sheet(1));
		world.sheets.push(Sheet(100));
		PerPaletteDatum& first = world.sheets[0];
		// Frame (2, 1) has type 1 + 20 + 1 = 22, and the first custom state below, (1, 2), has 1 +
		// 10 + 2 = 13.
		first.animatedTiles.push(Animated({{2, 1}, {3, 0}}));
		first.animatedTiles.push(Animated({}));
		first.customTiles.push(Custom({{1, 2}, {3, 0}}));
		first.customTiles.push(Custom({}));
	}

	void TearDown() override { NCore::Instance = savedCore; }

	void SetBackground(int x, int y, int column, int row, HalcyraTile tile)
	{
		// Creates the room if it is missing. The other cells of a room made this way are plain
		// sheet cell (0, 0), not empty.
		world.rooms[x][y].Cell(HalcyraRoom::BACKGROUND, column, row) = tile;
	}
};

// For an animated or custom tile the column is an index into the sheet's list, not a grid column.
// A negative column or row wins over the kind, even over kinds that otherwise read sheet cell (0,
// 0). Row 3 needs its own bound: 0 * 3 + 3 is a valid index, but it belongs to cell (1, 0).
TEST_F(World, CellTypesFollowTheKindOfTheCell)
{
	struct Case
	{
		const char* what;
		HalcyraTile tile;
		int type;
	};
	const Case cases[] = {
	    {"plain", {1, 2, PLAIN, 0}, 13},
	    {"plain, read unsigned", {3, 2, PLAIN, 0}, 200},
	    {"plain on the second sheet", {1, 2, PLAIN, 1}, 112},
	    {"empty", {-1, -1, PLAIN, 0}, 0},
	    {"empty column of a custom cell", {-1, 2, CUSTOM, 0}, 0},
	    {"empty row of an animated cell", {0, -1, ANIMATED, 0}, 0},
	    {"any negative column is empty", {-128, 1, PLAIN, 0}, 0},
	    {"any negative row is empty", {1, -2, NONE, 0}, 0},
	    {"column outside the grid", {4, 0, PLAIN, 0}, 0},
	    {"row outside the stride", {0, 3, PLAIN, 0}, 0},
	    {"animated: its first frame", {0, 0, ANIMATED, 0}, 22},
	    {"animated without frames", {1, 0, ANIMATED, 0}, 0},
	    {"animated index outside the list", {2, 0, ANIMATED, 0}, 0},
	    {"custom: its default state", {0, 0, CUSTOM, 0}, 13},
	    {"custom without states", {1, 0, CUSTOM, 0}, 0},
	    {"custom index outside the list", {127, 0, CUSTOM, 0}, 0},
	    {"none: sheet cell (0, 0)", {2, 2, NONE, 1}, 100},
	    {"unknown kind: sheet cell (0, 0)", {2, 2, 255, 0}, 1},
	    {"sheet that was never loaded", {1, 1, PLAIN, 2}, 0},
	    {"negative sheet", {1, 1, PLAIN, -1}, 0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		SetBackground(0, 0, 5, 6, c.tile);
		EXPECT_EQ(world.GetCellType(0, 0, 5, 6), c.type);
		EXPECT_EQ(world.GetCellTypeForAnaglyph({0, 0}, {5, 6}, false), c.type);
	}
}

TEST_F(World, ACustomCellTakesTheStateTheGameChoosesWithoutEverMakingAGame)
{
	SetBackground(0, 0, 1, 1, {0, 0, CUSTOM, 0});
	EXPECT_EQ(world.GetCellType(0, 0, 1, 1), 13);
	EXPECT_EQ(NCore::Instance, nullptr);
	HalcyraGame game;
	NCore::Instance = &game;
	EXPECT_EQ(world.GetCellType(0, 0, 1, 1), 13);
	// The pointer is taken back before the local game is destroyed, and ClearMapData must then run
	// without making a core.
	NCore::Instance = nullptr;
	world.ClearMapData();
	EXPECT_EQ(NCore::Instance, nullptr);
}

TEST_F(World, CellsOutsideARoomAreCellsOfItsNeighbours)
{
	// Only the cell where the case expects the query to land has a type.
	struct Case
	{
		int column, row;
		int roomX, roomY, landsColumn, landsRow;
	};
	// Rooms are 32 by 28 cells, so column 95 is 2 * 32 + 31 and row -57 is -3 * 28 + 27.
	const Case cases[] = {
	    {-1, 5, -1, 0, 31, 5}, {32, 28, 1, 1, 0, 0},     {-33, 0, -2, 0, 31, 0},
	    {0, -1, 0, -1, 0, 27}, {-32, -28, -1, -1, 0, 0}, {95, -57, 2, -3, 31, 27},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.column << ", " << c.row);
		EXPECT_EQ(world.GetCellType(0, 0, c.column, c.row), 0) << "the neighbour is missing";
		// A room made by SetBackground alone would give type 1 at every cell and hide a wrong
		// landing place, so it starts without tiles.
		world.rooms[c.roomX][c.roomY] = HalcyraRoom::Missing();
		SetBackground(c.roomX, c.roomY, c.landsColumn, c.landsRow, {0, 0, PLAIN, 0});
		EXPECT_EQ(world.GetCellType(0, 0, c.column, c.row), 1);
		world.rooms.clear();
	}
}

TEST_F(World, WrappingMatchesStepsOfOneRoomAndStaysCheapFarOut)
{
	for (int column = -100; column <= 100; column += 7)
	{
		for (int row = -90; row <= 90; row += 5)
		{
			int x = 3, y = -2, c = column, r = row;
			int stepX = 3, stepY = -2, stepC = column, stepR = row;
			for (; stepC < 0; stepC += 32)
				--stepX;
			for (; stepR < 0; stepR += 28)
				--stepY;
			for (; stepC > 31; stepC -= 32)
				++stepX;
			for (; stepR > 27; stepR -= 28)
				++stepY;
			world.WrapCoords(x, y, c, r);
			ASSERT_EQ(x, stepX);
			ASSERT_EQ(y, stepY);
			ASSERT_EQ(c, stepC);
			ASSERT_EQ(r, stepR);
		}
	}
	// INT_MAX is 67108863 * 32 + 31 and INT_MIN is -76695845 * 28 + 12. The room must round down,
	// not towards zero, to keep the cell non-negative.
	int x = 0, y = 0, column = INT_MAX, row = INT_MIN;
	world.WrapCoords(x, y, column, row);
	EXPECT_EQ(x, 67108863);
	EXPECT_EQ(column, 31);
	EXPECT_EQ(y, -76695845);
	EXPECT_EQ(row, 12);
	// Column 40 would carry the room past INT_MAX and row -1 would carry it below INT_MIN. The
	// room holds while the cell still wraps.
	x = INT_MAX;
	y = INT_MIN;
	column = 40;
	row = -1;
	world.WrapCoords(x, y, column, row);
	EXPECT_EQ(x, INT_MAX) << "a room past the int range holds at its end";
	EXPECT_EQ(y, INT_MIN);
	EXPECT_EQ(column, 8);
	EXPECT_EQ(row, 27);
	EXPECT_EQ(world.GetCellType(INT_MAX, INT_MIN, INT_MAX, INT_MIN), 0);
}

TEST_F(World, CollisionComesFromTheBackgroundAloneTheAnaglyphTypeFromEitherLayer)
{
	world.rooms[0][0].Cell(HalcyraRoom::FOREGROUND, 4, 4) = {1, 1, PLAIN, 0};
	// Making the room filled its background with cells of type 1, so this one must be emptied to
	// set it apart from the foreground's 1 + 10 + 1 = 12.
	SetBackground(0, 0, 4, 4, HalcyraTile::None());
	EXPECT_EQ(world.GetCellType(0, 0, 4, 4), 0);
	EXPECT_EQ(world.GetCellTypeForAnaglyph({0, 0}, {4, 4}, false), 0);
	EXPECT_EQ(world.GetCellTypeForAnaglyph({0, 0}, {4, 4}, true), 12);
}

TEST_F(World, QueriesNeverAddRoomsAndAMissingRoomHasNoCells)
{
	SetBackground(0, 0, 0, 0, {0, 0, PLAIN, 0});
	EXPECT_TRUE(world.HasRoom(0, 0));
	EXPECT_FALSE(world.HasRoom(0, 1));
	EXPECT_FALSE(world.HasRoom(1, 0));
	const HalcyraTile missing = world.GetTileAt({7, -7}, {3, 3}, true);
	// The negative column and row give a missing cell type 0; kind none alone would read sheet
	// cell (0, 0).
	EXPECT_EQ(missing.column, -1);
	EXPECT_EQ(missing.row, -1);
	EXPECT_EQ(missing.kind, NONE);
	EXPECT_EQ(missing.sheet, 0);
	EXPECT_EQ(world.GetTileAt({0, 0}, {32, 0}, false).kind, NONE)
	    << "no wrap: a cell outside the room is none";
	EXPECT_EQ(world.GetCellTypeForAnaglyph({0, 0}, {0, 28}, false), 0);
	const HalcyraRoom& room = world.RoomAt(7, -7);
	EXPECT_EQ(room.Cell(HalcyraRoom::BACKGROUND, 31, 27).kind, NONE);
	EXPECT_EQ(room.entityIds.count, 0u);
	EXPECT_FALSE(room.exits[HalcyraRoom::EXIT_LEFT].hasRoom);
	EXPECT_EQ(world.GetCellType(7, -7, 0, 0), 0);
	EXPECT_EQ(world.rooms.count, 1u);
	EXPECT_EQ(world.rooms[0].count, 1u);
}

TEST_F(World, TheInsertingLookupMakesARoomOfSheetCellZeroThatCollides)
{
	const HalcyraRoom& made = world.rooms[9][9];
	EXPECT_TRUE(world.HasRoom(9, 9));
	const HalcyraTile& cell = made.Cell(HalcyraRoom::FOREGROUND, 31, 27);
	EXPECT_EQ(cell.column, 0);
	EXPECT_EQ(cell.row, 0);
	EXPECT_EQ(cell.kind, PLAIN);
	EXPECT_EQ(cell.sheet, 0);
	EXPECT_EQ(world.GetCellType(9, 9, 10, 10), 1);
}

TEST_F(World, ASheetCopyOwnsItsGrid)
{
	PerPaletteDatum copy = world.sheets[0];
	world.ClearMapData();
	EXPECT_EQ(world.sheets.count, 0u);
	ASSERT_EQ(copy.collision.count, 12u);
	EXPECT_EQ(copy.CellType(1, 2), 13);
	world.sheets.push(copy);
	// Index 5 is cell (1, 2), as 1 * 3 + 2 = 5, so a shared grid would show this change in the
	// world's sheet.
	copy.collision[5] = 0;
	EXPECT_EQ(world.sheets[0].CellType(1, 2), 13);
}

TEST_F(World, ResetAndClearMapDataForgetTheirOwnParts)
{
	SetBackground(2, 2, 0, 0, {1, 1, PLAIN, 0});
	world.currentRoomX = 2;
	world.currentRoomY = 2;
	world.loadedMap = "Maps/one.map";
	world.scrollRegions.push(ScrollRegion());
	world.Reset();
	EXPECT_EQ(world.rooms.count, 0u);
	EXPECT_EQ(world.currentRoomX, 0);
	EXPECT_EQ(world.currentRoomY, 0);
	EXPECT_EQ(world.sheets.count, 2u);
	EXPECT_EQ(world.scrollRegions.count, 1u);
	// Reset removed the rooms, so one is added again to show that ClearMapData keeps it. Its cell
	// then has type 0 because the sheets are gone.
	SetBackground(0, 0, 0, 0, {1, 1, PLAIN, 0});
	world.ClearMapData();
	EXPECT_STREQ(world.loadedMap.GetText(), "");
	EXPECT_EQ(world.sheets.count, 0u);
	EXPECT_EQ(world.GetCellType(0, 0, 0, 0), 0);
	EXPECT_TRUE(world.HasRoom(0, 0));
}
} // namespace
