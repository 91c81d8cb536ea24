/*
 * Sets up a world's compiled area by hand, without compiling a map, and compares the room found
 * under a position as text. The area is held twice: as room numbers and as pixel edges relative to
 * the current room. The edges decide which room is found, the room numbers whether it counts as
 * compiled.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "HalcyraWorld.h"
#include "RoomUnderPoint.h"

// The room under a position of the current room, as the minimap finds it, on a world whose last
// compilation left the given area.

namespace
{
// The rectangle is in rooms of the whole map, with right and bottom exclusive.
struct Area
{
	int32_t roomX;
	int32_t roomY;
	RECT rooms;
};

void Compile(HalcyraWorld& world, const Area& area)
{
	world.currentRoomX = area.roomX;
	world.currentRoomY = area.roomY;
	world.currentRegion = area.rooms;
	// Edges count from the current room's corner: columns 0 to 3 seen from room 1 run from -256 to
	// 512 pixels.
	world.regionLeft = (float)(area.rooms.left - area.roomX) * HalcyraWorld::ROOM_WIDTH;
	world.regionRight = (float)(area.rooms.right - area.roomX) * HalcyraWorld::ROOM_WIDTH;
	world.regionTop = (float)(area.rooms.top - area.roomY) * HalcyraWorld::ROOM_HEIGHT;
	world.regionBottom = (float)(area.rooms.bottom - area.roomY) * HalcyraWorld::ROOM_HEIGHT;
}

std::string Found(const HalcyraWorld& world, NVec2 position, bool inset)
{
	const RoomUnderPoint room(world, position, inset);
	if (!room.Found())
		return "none";
	// The suffix marks a room that was found but lies outside the compiled rooms.
	return std::to_string(room.X()) + "," + std::to_string(room.Y()) + (room.InCompiledArea(world) ? "" : " outside");
}

TEST(RoomUnderPoint, APositionIsClampedIntoTheAreaItsFarEdgeBelongingToTheLastRoom)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	const float inf = std::numeric_limits<float>::infinity();
	const Area single{3, 2, RECT{3, 2, 4, 3}};
	// Position (10, 230) lies past the first row's 224 pixels, giving row 1. The corner (512, 448)
	// would be room (3, 2) by division alone, but belongs to the last room, (2, 1).
	const Area wide{1, 0, RECT{0, 0, 3, 2}};
	const Area far{30000, -30000, RECT{30000, -30000, 30001, -29999}};
	const struct
	{
		const char* what;
		Area area;
		NVec2 position;
		const char* room;
	} cases[] = {
	    {"inside", single, NVec2(100.0f, 100.0f), "3,2"},
	    {"exactly on the far edges", single, NVec2(256.0f, 224.0f), "3,2"},
	    {"exactly on the near edges", single, NVec2(0.0f, 0.0f), "3,2"},
	    {"beyond every edge", single, NVec2(-900.0f, 5000.0f), "3,2"},
	    {"a region's left room", wide, NVec2(-1.0f, 10.0f), "0,0"},
	    {"a region's second row", wide, NVec2(10.0f, 230.0f), "1,1"},
	    {"a region's far corner", wide, NVec2(512.0f, 448.0f), "2,1"},
	    {"far out, on the far edges", far, NVec2(256.0f, 224.0f), "30000,-30000"},
	    {"no number", single, NVec2(nan, 10.0f), "none"},
	    {"no finite number", single, NVec2(10.0f, -inf), "none"},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		HalcyraWorld world;
		Compile(world, c.area);
		// Neither setting of inset may change the room, even exactly on an edge.
		for (const bool inset : {true, false})
			EXPECT_EQ(Found(world, c.position, inset), c.room) << (inset ? "inset" : "near edges as they are");
	}
}

TEST(RoomUnderPoint, AnAreaThatIsNoNumberHoldsNoRoomAndTheCompiledRoomsDecide)
{
	HalcyraWorld world;
	Compile(world, Area{3, 2, RECT{3, 2, 4, 3}});
	// The position is an ordinary one here; the edge alone makes the search fail.
	world.regionRight = std::numeric_limits<float>::quiet_NaN();
	EXPECT_EQ(Found(world, NVec2(10.0f, 10.0f), true), "none");
	world.regionRight = std::numeric_limits<float>::max();
	EXPECT_EQ(Found(world, NVec2(std::numeric_limits<float>::max(), 10.0f), true), "none")
	    << "beyond any room a map holds";
	Compile(world, Area{3, 2, RECT{3, 2, 4, 3}});
	// Only the room numbers change. The edges still describe room (3, 2), so it is found and then
	// reported as outside.
	world.currentRegion = RECT{5, 5, 6, 6};
	EXPECT_EQ(Found(world, NVec2(10.0f, 10.0f), true), "3,2 outside") << "the compiled rooms decide, not the edges";
}
} // namespace
