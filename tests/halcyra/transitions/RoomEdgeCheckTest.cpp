/*
 * Checks what RoomEdgeCheck reports for one step, given a world and the states before and after
 * it. The fixture writes the region and the current room straight into a HalcyraWorld and marks
 * the exits of each room it adds, so a found EdgeCrossing tells which room was asked. A table
 * covers the geometry; the other tests take the values blended at the crossing, exits that open
 * the top without a room above, and positions too large or not finite.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "HalcyraWorld.h"
#include "RoomEdgeCheck.h"

// Where one step over the current region's edges leads, with the current room (5, 5) in a world
// whose rooms are given per case.

namespace
{
struct Region
{
	float left, top, right, bottom;
};

constexpr Region LONE{0, 0, 256, 224};
// Two rooms wide, the current room on the left.
constexpr Region WIDE{0, 0, 512, 224};
// No room entered yet.
constexpr Region NONE{0, 0, 0, 0};

// The fields from offset on are read when crosses is true, so rows without a crossing leave them
// out. The list of rooms refers to an array that lives as long as the table it is written in, so a
// Case must not outlive that table.
struct Case
{
	const char* name;
	Region region;
	NVec3 from;
	NVec3 to;
	// Rooms besides (5, 5).
	std::initializer_list<POINT> rooms;
	bool crosses = false;
	// In rooms from the current room, not from the room left: going right out of (6, 5) gives (2,
	// 0).
	POINT offset = {};
	// In the coordinates of the room entered: leaving WIDE's bottom at x 300 gives x 300 - 256 =
	// 44 and y 0.
	NVec3 position = {};
	// True in the table for sideways crossings, save the two that end above the top with no room
	// there; false for those of a top or bottom.
	bool checkpoint = false;
	// The room left and the exit taken, told apart by their marker room x.
	int exitMarker = 0;
};

// Room (x, y)'s exit e names room (x * 10 + e, 0): the exit found shows where it was read.
int Marker(POINT room, int exit)
{
	// Exit 3 of (5, 5) gives 53, exit 3 of (6, 5) gives 63. By the cases below exit 0 is the top,
	// 1 the bottom, 2 the left and 3 the right.
	return room.x * 10 + exit;
}

class RoomEdgeCheckTest : public testing::Test
{
protected:
	void Build(Region region, std::initializer_list<POINT> rooms = {})
	{
		world.currentRoomX = world.currentRoomY = 5;
		world.regionLeft = region.left;
		world.regionTop = region.top;
		world.regionRight = region.right;
		world.regionBottom = region.bottom;
		AddRoom(POINT{5, 5});
		for (const POINT room : rooms)
			AddRoom(room);
	}

	void AddRoom(POINT at)
	{
		HalcyraRoom& room = world.rooms[at.x][at.y];
		for (int exit = 0; exit < 4; ++exit)
			room.exits[exit].roomX = Marker(at, exit);
	}

	static SpatialState State(NVec3 position, NVec3 velocity = NVec3())
	{
		SpatialState state;
		state.position = position;
		state.velocity = velocity;
		return state;
	}

	HalcyraWorld world;
};
} // namespace

TEST_F(RoomEdgeCheckTest, StepsOverEdgesLeadToTheirRooms)
{
	// The expected position is where the straight line of the step meets the edge. From x 255.5 to
	// 257.5 the edge at 256 is met after 0.5 / 2 = a quarter, so y is 100 + 4 / 4 = 101. Near a
	// corner the edge met first wins: from (252, 216) to (260, 228) the side comes at 4 / 8 = 0.5
	// and the bottom at 8 / 12 = 0.67, so the side is taken, at y 216 + 6 = 222.
	const Case cases[] = {
	    {"right edge a quarter through the step",
	     LONE,
	     NVec3(255.5f, 100, 0),
	     NVec3(257.5f, 104, 0),
	     {},
	     true,
	     POINT{1, 0},
	     NVec3(0, 101, 0),
	     true,
	     Marker(POINT{5, 5}, 3)},
	    {"left edge",
	     LONE,
	     NVec3(0.5f, 50, 0),
	     NVec3(-1.5f, 50, 0),
	     {},
	     true,
	     POINT{-1, 0},
	     NVec3(256, 50, 0),
	     true,
	     Marker(POINT{5, 5}, 2)},
	    {"falling out of the bottom saves nothing",
	     LONE,
	     NVec3(100, 223, 0),
	     NVec3(102, 227, 0),
	     {},
	     true,
	     POINT{0, 1},
	     NVec3(100.5f, 0, 0),
	     false,
	     Marker(POINT{5, 5}, 1)},
	    {"over the top into the room above",
	     LONE,
	     NVec3(100, 1, 0),
	     NVec3(100, -3, 0),
	     {POINT{5, 4}},
	     true,
	     POINT{0, -1},
	     NVec3(100, 224, 0),
	     false,
	     Marker(POINT{5, 5}, 0)},
	    {"over the top with nothing above", LONE, NVec3(100, 1, 4), NVec3(104, -3, 4), {}, false},
	    {"straight up with nothing above", LONE, NVec3(100, 1, 0), NVec3(100, -3, 0), {}, false},
	    {"right while above the top keeps the height",
	     LONE,
	     NVec3(255, -40, 0),
	     NVec3(258, -38, 0),
	     {},
	     true,
	     POINT{1, 0},
	     NVec3(0, -40 + 2.0f / 3.0f, 0),
	     false,
	     Marker(POINT{5, 5}, 3)},
	    {"within the region", WIDE, NVec3(255, 100, 0), NVec3(257, 100, 0), {POINT{6, 5}}, false},
	    {"out of the region's right room",
	     WIDE,
	     NVec3(510, 100, 0),
	     NVec3(514, 100, 0),
	     {POINT{6, 5}},
	     true,
	     POINT{2, 0},
	     NVec3(0, 100, 0),
	     true,
	     Marker(POINT{6, 5}, 3)},
	    {"out of the bottom of the region's right room",
	     WIDE,
	     NVec3(300, 220, 0),
	     NVec3(300, 228, 0),
	     {POINT{6, 5}},
	     true,
	     POINT{1, 1},
	     NVec3(44, 0, 0),
	     false,
	     Marker(POINT{6, 5}, 1)},
	    {"bottom met before the side: the bottom now",
	     LONE,
	     NVec3(250, 220, 0),
	     NVec3(258, 228, 0),
	     {},
	     true,
	     POINT{0, 1},
	     NVec3(254, 0, 0),
	     false,
	     Marker(POINT{5, 5}, 1)},
	    // Handled in the order of the edges' own rules, the crossing would take the right exit at
	    // the old room's height blended with the new room's top (y 108).
	    {"side met before the bottom: the side now",
	     LONE,
	     NVec3(252, 216, 0),
	     NVec3(260, 228, 0),
	     {},
	     true,
	     POINT{1, 0},
	     NVec3(0, 222, 0),
	     true,
	     Marker(POINT{5, 5}, 3)},
	    {"side met before the top: the side now",
	     LONE,
	     NVec3(252, 8, 0),
	     NVec3(260, -4, 0),
	     {POINT{6, 4}},
	     true,
	     POINT{1, 0},
	     NVec3(0, 2, 0),
	     true,
	     Marker(POINT{5, 5}, 3)},
	    // Lifted by where the step ended, the player would enter the room below and to the right.
	    {"side met while rising above a top with nothing above: the side's own row",
	     LONE,
	     NVec3(252, 8, 0),
	     NVec3(260, -4, 0),
	     {},
	     true,
	     POINT{1, 0},
	     NVec3(0, 2, 0),
	     false,
	     Marker(POINT{5, 5}, 3)},
	    {"before any room was entered", NONE, NVec3(100, 100, 0), NVec3(102, 104, 0), {}, false},
	    {"no move", LONE, NVec3(300, 100, 0), NVec3(300, 100, 0), {}, false},
	};
	for (const Case& c : cases)
	{
		// A room left over from the last case could open the top edge for this one.
		world.Reset();
		Build(c.region, c.rooms);
		const SpatialState previous = State(c.from);
		const SpatialState current = State(c.to);
		EdgeCrossing crossing;
		ASSERT_EQ(RoomEdgeCheck(world, previous, current).Find(crossing), c.crosses) << c.name;
		if (!c.crosses)
			continue;
		EXPECT_EQ(crossing.offset.x, c.offset.x) << c.name;
		EXPECT_EQ(crossing.offset.y, c.offset.y) << c.name;
		EXPECT_FLOAT_EQ(crossing.position.x, c.position.x) << c.name;
		EXPECT_FLOAT_EQ(crossing.position.y, c.position.y) << c.name;
		EXPECT_EQ(crossing.position.z, c.position.z) << c.name;
		EXPECT_EQ(crossing.checkpoint, c.checkpoint) << c.name;
		EXPECT_EQ(crossing.exit.roomX, c.exitMarker) << c.name;
	}
}

TEST_F(RoomEdgeCheckTest, TheVelocityAndDepthAreTakenAtTheCrossing)
{
	Build(LONE);
	const SpatialState previous = State(NVec3(255.5f, 100, 8), NVec3(8, 0, 4));
	const SpatialState current = State(NVec3(257.5f, 100, 16), NVec3(24, -4, 0));
	EdgeCrossing crossing;
	ASSERT_TRUE(RoomEdgeCheck(world, previous, current).Find(crossing));
	// The edge at 256 is a quarter of the way from 255.5 to 257.5: depth 8 + 8 / 4 = 10, velocity
	// (8 + 16 / 4, 0 - 4 / 4, 4 - 4 / 4) = (12, -1, 3). Quarters are exact in binary, which allows
	// EXPECT_EQ.
	EXPECT_EQ(crossing.position.z, 10.0f);
	EXPECT_EQ(crossing.velocity.x, 12.0f);
	EXPECT_EQ(crossing.velocity.y, -1.0f);
	EXPECT_EQ(crossing.velocity.z, 3.0f);
}

TEST_F(RoomEdgeCheckTest, AnExitDestinationOrPositionLetsTheTopBeCrossedWithoutARoomAbove)
{
	for (const bool byRoom : {true, false})
	{
		// Without this the hasRoom set in the first round would still open the top in the second,
		// and hasPosition would go untested.
		world.Reset();
		Build(LONE);
		EdgeTransition& top = world.rooms[5][5].exits[0];
		(byRoom ? top.hasRoom : top.hasPosition) = true;
		EdgeCrossing crossing;
		ASSERT_TRUE(RoomEdgeCheck(world, State(NVec3(100, 1, 0)), State(NVec3(100, -3, 0))).Find(crossing))
		    << byRoom;
		EXPECT_EQ(crossing.offset.y, -1);
		EXPECT_TRUE(byRoom ? crossing.exit.hasRoom : crossing.exit.hasPosition);
	}
}

TEST_F(RoomEdgeCheckTest, PositionsBeyondEveryRoomOrNotFiniteCrossNothing)
{
	Build(LONE);
	for (const NVec3 to : {NVec3(NAN, 100, 0), NVec3(INFINITY, 100, 0), NVec3(100, -INFINITY, 0),
	                       NVec3(300, 100, NAN), NVec3(3e38f, 100, 0), NVec3(100, -1e20f, 0)})
	{
		const RoomEdgeCheck check(world, State(NVec3(250, 100, 0)), State(to));
		EXPECT_FALSE(check.Usable()) << to.x << " " << to.y << " " << to.z;
		EdgeCrossing crossing;
		EXPECT_FALSE(check.Find(crossing)) << to.x << " " << to.y << " " << to.z;
	}
	// Far but within the rooms a map can hold: the wrap comes back at once.
	EdgeCrossing crossing;
	ASSERT_TRUE(
	    RoomEdgeCheck(world, State(NVec3(250, 100, 0)), State(NVec3(16000000.5f, 100, 0))).Find(crossing));
	// Floats of this size lie 1 apart, so 16000000.5 is held as 16000000, and 16000000 / 256 =
	// 62500. The offset counts on to the room where the step ends, not just past the first edge.
	EXPECT_EQ(crossing.offset.x, 62500);
	EXPECT_EQ(crossing.position.x, 0.0f);
}
