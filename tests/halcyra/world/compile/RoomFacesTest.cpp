/*
 * Pins the line segments that a region of rooms yields, from the rule for a single pair of cells
 * up to whole merged outlines. The fixture gives each test a fresh world with its type sheet in
 * place; a test adds rooms and tiles, then reads the region through MergedFaces, which collects
 * faces and joins them. Coordinates are pixels from the current room's corner, with cells of 8
 * pixels and rooms of 256 by 224. Tests that compare unsorted lists also fix the scan and merge
 * order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HalcyraGame.h"
#include "LineDefMerger.h"
#include "RoomFaces.h"
#include "TypedRooms.h"

using namespace TypedRooms;

namespace
{
using Lines = std::vector<HalcyraLineDef>;

Lines MergedFaces(const HalcyraWorld& world, RECT region, POINT current)
{
	NUtilVector<HalcyraLineDef> lines;
	RoomFaces::AppendRegion(world, region, current, lines);
	// Merging waits until the whole region has been appended, which is what lets runs join across
	// room borders.
	LineDefMerger::Merge(lines);
	return AsVector(lines);
}

Lines Sorted(Lines lines)
{
	std::sort(lines.begin(), lines.end());
	return lines;
}

class RoomFacesTest : public ::testing::Test
{
protected:
	RoomFacesTest() { AddTypeSheet(world); }

	Lines LoneRoom() { return MergedFaces(world, RECT{0, 0, 1, 1}, POINT{0, 0}); }

	HalcyraWorld world;
};
} // namespace

TEST(FaceRule, AFaceShowsForAnyCellTowardADifferentOneAndForAirOnlyTowardWater)
{
	// Both orders of a pair appear because the rule is not symmetric: 1 toward 4 gives a face of
	// type 1 and 4 toward 1 gives one of type 4, while 0 toward 1 gives none although 3 toward 0
	// does.
	const struct
	{
		int own;
		int other;
		bool needed;
		int type;
	} cases[] = {
	    {0, 6, true, TILE_WATER_SURFACE},
	    {0, 4, true, TILE_WATER_SURFACE},
	    {1, 1, false, 1},
	    {0, 0, false, 0},
	    {0, 1, false, 0},
	    {0, 3, false, 0},
	    {4, 0, true, 4},
	    {6, 0, true, 6},
	    {1, 4, true, 1},
	    {4, 1, true, 4},
	    {5, 1, true, 5},
	    {3, 0, true, 3},
	    {4, 6, true, 4},
	};
	for (const auto& c : cases)
	{
		const auto own = (HalcyraTileType)c.own;
		const auto other = (HalcyraTileType)c.other;
		EXPECT_EQ(HalcyraGame::NeedsLineDef(own, other), c.needed) << c.own << " toward " << c.other;
		// The type is compared only where a face is needed, so the type column of the other rows
		// has no effect.
		if (c.needed)
		{
			EXPECT_EQ(HalcyraGame::GetLineDefTypeForEdge(own, other), c.type)
			    << c.own << " toward " << c.other;
		}
	}
}

TEST_F(RoomFacesTest, AFloorRowOnTheRoomsBottomEdgeBecomesFourSegmentsInScanOrder)
{
	// Row 27 spans y 216 to 224, the room's last 8 pixels. The bottom and side faces appear
	// although no room lies beyond them. The outline runs clockwise on screen: top rightward,
	// bottom leftward, left side up, right side down.
	FillRow(AddRoom(world, 0, 0), 27, TILE_SOLID);
	EXPECT_EQ(
	    LoneRoom(),
	    (Lines{{0, 216, 256, 216, 1}, {256, 224, 0, 224, 1}, {0, 224, 0, 216, 1}, {256, 216, 256, 224, 1}}));
}

TEST_F(RoomFacesTest, AOneWayTileInOpenAirHasOnlyItsTopFace)
{
	// Cell (10, 10) starts at pixel (80, 80). NeedsLineDef takes no direction and accepts 3 toward
	// 0, so it cannot be what drops the other three sides.
	SetType(AddRoom(world, 0, 0), 10, 10, TILE_ONE_WAY);
	EXPECT_EQ(LoneRoom(), (Lines{{80, 80, 88, 80, 3}}));
}

TEST_F(RoomFacesTest, AnIcyTileSplitsAFloorAndFacesItsNeighboursBothWays)
{
	HalcyraRoom& room = AddRoom(world, 0, 0);
	FillRow(room, 27, TILE_SOLID);
	// Column 16 covers x 128 to 136 and replaces a solid cell, so it has to come after the row is
	// filled. The top and bottom each break into three runs, and the borders at 128 and 136 each
	// carry two opposite faces, one of type 1 and one of type 5.
	SetType(room, 16, 27, TILE_ICY);
	EXPECT_EQ(Sorted(LoneRoom()), Sorted(Lines{
	                                  {0, 216, 128, 216, 1},
	                                  {128, 216, 136, 216, 5},
	                                  {136, 216, 256, 216, 1},
	                                  {256, 224, 136, 224, 1},
	                                  {136, 224, 128, 224, 5},
	                                  {128, 224, 0, 224, 1},
	                                  {0, 224, 0, 216, 1},
	                                  {256, 216, 256, 224, 1},
	                                  {128, 224, 128, 216, 5},
	                                  {128, 216, 128, 224, 1},
	                                  {136, 224, 136, 216, 1},
	                                  {136, 216, 136, 224, 5},
	                              }));
}

TEST_F(RoomFacesTest, AWaterSurfaceHasTheWatersFaceUpAndTheAirsFaceDown)
{
	HalcyraRoom& room = AddRoom(world, 0, 0);
	for (int row = 20; row < HalcyraRoom::ROWS; ++row)
		FillRow(room, row, TILE_WATER);
	Lines surface;
	for (const HalcyraLineDef& line : LoneRoom())
	{
		// Both ends must lie at y 160, the top of row 20; the water's side faces touch that height
		// with one end only.
		if (line.y1 == 160 && line.y2 == 160)
			surface.push_back(line);
	}
	EXPECT_EQ(surface, (Lines{{0, 160, 256, 160, TILE_WATER}, {256, 160, 0, 160, TILE_WATER_SURFACE}}));
}

TEST_F(RoomFacesTest, ARegionsRoomsJoinAcrossTheirBorderInCurrentRoomPixels)
{
	FillRow(AddRoom(world, 0, 0), 27, TILE_SOLID);
	FillRow(AddRoom(world, 1, 0), 27, TILE_SOLID);
	// The left room is one room before the current one, so its pixels run from -256 to 0. No
	// vertical face appears at x 0, where solid meets solid.
	EXPECT_EQ(MergedFaces(world, RECT{0, 0, 2, 1}, POINT{1, 0}), (Lines{{-256, 216, 256, 216, 1},
	                                                                    {-256, 224, -256, 216, 1},
	                                                                    {256, 224, -256, 224, 1},
	                                                                    {256, 216, 256, 224, 1}}))
	    << "the right room's bottom run takes in the left room's, which lies before the left end";
}

TEST_F(RoomFacesTest, ABorderTwoRoomsOfTheRegionShareIsScannedFromBothSides)
{
	HalcyraRoom& left = AddRoom(world, 0, 0);
	AddRoom(world, 1, 0);
	for (int row = 0; row < HalcyraRoom::ROWS; ++row)
		SetType(left, 31, row, TILE_SOLID);
	const Lines lines = MergedFaces(world, RECT{0, 0, 2, 1}, POINT{0, 0});
	// The 28 cells of the wall give 28 pairs of equal 8-pixel faces. Each extension uses up one
	// copy, so two full-height runs remain instead of one.
	EXPECT_EQ(std::count(lines.begin(), lines.end(), HalcyraLineDef{256, 0, 256, 224, 1}), 2)
	    << "the wall's right face once from each room; duplicates never join";
	// Its left face lies inside the left room alone.
	EXPECT_EQ(std::count(lines.begin(), lines.end(), HalcyraLineDef{248, 224, 248, 0, 1}), 1);
}

TEST_F(RoomFacesTest, AMissingRoomOfTheRegionAddsFacesOnlyWhereItMeetsItsNeighbour)
{
	HalcyraRoom& room = AddRoom(world, 0, 0);
	// The tiles stand against the left and right borders, so each has one face shared with an
	// absent room. That face is found from both sides, which makes ten segments out of two tiles:
	// four each plus one repeat each.
	SetType(room, 0, 5, TILE_SOLID);
	SetType(room, 31, 5, TILE_SOLID);
	const Lines withMissing = MergedFaces(world, RECT{-1, 0, 2, 1}, POINT{0, 0});
	// Both tiles' four faces; the missing rooms' empty cells show none toward solid cells.
	EXPECT_EQ(Sorted(withMissing), Sorted(Lines{{0, 40, 8, 40, 1},
	                                            {8, 48, 0, 48, 1},
	                                            {0, 48, 0, 40, 1},
	                                            {8, 40, 8, 48, 1},
	                                            {0, 48, 0, 40, 1},
	                                            {248, 40, 256, 40, 1},
	                                            {256, 48, 248, 48, 1},
	                                            {248, 48, 248, 40, 1},
	                                            {256, 40, 256, 48, 1},
	                                            {256, 40, 256, 48, 1}}));
	EXPECT_FALSE(world.HasRoom(-1, 0)) << "reading the region adds no room";
	EXPECT_FALSE(world.HasRoom(1, 0));
}
