/*
 * Treats position and velocity as linear over one step to place a body on the region edge it
 * crosses. Find filters the step, gets a share t from VerticalEdge or SideEdge and interpolates
 * the result at it. Positions are measured from the current room, so dividing by the room size
 * gives the destination's offset.
 */
#include "RoomEdgeCheck.h"

#include <cmath>

#include "HalcyraWorld.h"
#include "NMath.h"

namespace
{
// These values index a room's exits array, so they must match the order in which the map reader
// fills it.
enum Exit
{
	EXIT_TOP = 0,
	EXIT_BOTTOM = 1,
	EXIT_LEFT = 2,
	EXIT_RIGHT = 3
};

int RoomsAcross(float x)
{
	// Floor rather than a plain cast: at x -1 the offset must be -1, where truncation would give
	// 0.
	return (int)std::floor(x / HalcyraWorld::ROOM_WIDTH);
}

int RoomsDown(float y)
{
	return (int)std::floor(y / HalcyraWorld::ROOM_HEIGHT);
}

bool Usable(const NVec3& position)
{
	// A NaN x or y fails its comparison, so only z needs the finiteness test.
	return std::isfinite(position.z) && std::fabs(position.x) <= RoomEdgeCheck::FARTHEST &&
	       std::fabs(position.y) <= RoomEdgeCheck::FARTHEST;
}
} // namespace

RoomEdgeCheck::RoomEdgeCheck(const HalcyraWorld& world, const SpatialState& previous,
                             const SpatialState& current)
    : world(world), previous(previous), current(current)
{
}

bool RoomEdgeCheck::Usable() const
{
	return ::Usable(previous.position) && ::Usable(current.position);
}

bool RoomEdgeCheck::Find(EdgeCrossing& out) const
{
	const NVec3 move = current.position - previous.position;
	// Before a room is entered the region has no extent, and no edges.
	const bool entered = world.regionRight > world.regionLeft && world.regionBottom > world.regionTop;
	// The negated comparison also refuses a step whose length is NaN.
	if (!(move.x * move.x + move.y * move.y > 0.0f) || !Usable() || !entered)
		return false;
	out = EdgeCrossing();
	out.position = current.position;
	out.velocity = current.velocity;
	int roomsAcross = RoomsAcross(current.position.x);
	int roomsDown = RoomsDown(current.position.y);
	bool vertical = false;
	if (std::fabs(move.y) > 0.0f)
	{
		const Edge edge = VerticalEdge(roomsDown);
		// Rising above the top without anywhere to go saves nothing either.
		out.checkpoint = edge.exit < 0;
		if (edge.crosses)
		{
			out.exit = ExitOf(edge);
			out.position = PositionAt(edge.t);
			out.position.y = edge.entry;
			out.velocity = VelocityAt(edge.t);
			// The body enters where it met the edge, so the column comes from that point and not
			// from the step's end.
			roomsAcross = RoomsAcross(out.position.x);
			vertical = true;
		}
	}
	bool lifted = false;
	// With a region ending at 256 across and 240 down, a step from (250, 230) to (270, 250) meets
	// the bottom at t 0.5, where x is 260. That is already past 256, so the side edge came first,
	// at t 0.3.
	Edge side = std::fabs(move.x) > 0.0f ? SideEdge(out.position.x, roomsAcross) : Edge();
	if (side.crosses && vertical)
	{
		// The side edge was met first along the step: it alone is crossed now.
		out.checkpoint = true;
		vertical = false;
		roomsAcross = RoomsAcross(current.position.x);
		side = SideEdge(current.position.x, roomsAcross);
	}
	if (side.crosses)
	{
		out.position = PositionAt(side.t);
		out.position.x = side.entry;
		out.velocity = VelocityAt(side.t);
		// Above the top of the region the row stays the region's.
		lifted = world.regionTop > out.position.y;
		// With the top at 0, a height of -1 floors to row -1, and the added 1 brings back row 0.
		roomsDown = RoomsDown(out.position.y) + (lifted ? 1 : 0);
		// SideEdge leaves the row at 0. ExitOf looks the room up by it, so it has to be set first.
		side.leaving.y = world.currentRoomY + roomsDown;
		out.exit = ExitOf(side);
	}
	else if (!vertical)
		return false;
	// By now out has been written to; its contents count only when true is returned.
	if (roomsAcross == 0 && roomsDown == 0)
		return false;
	out.offset = POINT{roomsAcross, roomsDown};
	out.position.x += PeriodsIntoRange(out.position.x, HalcyraWorld::ROOM_WIDTH) * HalcyraWorld::ROOM_WIDTH;
	if (!lifted)
		out.position.y +=
		    PeriodsIntoRange(out.position.y, HalcyraWorld::ROOM_HEIGHT) * HalcyraWorld::ROOM_HEIGHT;
	return true;
}

RoomEdgeCheck::Edge RoomEdgeCheck::VerticalEdge(int roomsDown) const
{
	const float from = previous.position.y;
	const float dy = current.position.y - from;
	const bool below = current.position.y > world.regionBottom;
	if (!below && !(world.regionTop > current.position.y))
		return Edge();
	Edge edge;
	// Find calls this only when y changed, so dy is not zero.
	edge.t = ((below ? world.regionBottom : world.regionTop) - from) / dy;
	// The room being left is the one the body was in where it met the edge.
	const int x = world.currentRoomX + RoomsAcross(PositionAt(edge.t).x);
	const int y = world.currentRoomY + roomsDown;
	if (below)
	{
		edge.exit = EXIT_BOTTOM;
		// Just past the foot of a one-room region roomsDown is 1, so the room left is in the
		// current row.
		edge.leaving = POINT{x, y - 1};
		edge.entry = 0.0f;
		edge.crosses = true;
		return edge;
	}
	edge.exit = EXIT_TOP;
	edge.leaving = POINT{x, y + 1};
	edge.entry = HalcyraWorld::ROOM_HEIGHT;
	const EdgeTransition& exit = ExitOf(edge);
	edge.crosses = exit.hasPosition || exit.hasRoom || world.HasRoom(x, y);
	return edge;
}

RoomEdgeCheck::Edge RoomEdgeCheck::SideEdge(float x, int roomsAcross) const
{
	const float from = previous.position.x;
	const float dx = current.position.x - from;
	const int column = world.currentRoomX + roomsAcross;
	if (x > world.regionRight)
		return Edge{EXIT_RIGHT, POINT{column - 1, 0}, (world.regionRight - from) / dx, 0.0f, true};
	if (world.regionLeft > x)
		return Edge{EXIT_LEFT, POINT{column + 1, 0}, (world.regionLeft - from) / dx, HalcyraWorld::ROOM_WIDTH,
		            true};
	return Edge();
}

NVec3 RoomEdgeCheck::PositionAt(float t) const
{
	return previous.position + (current.position - previous.position) * t;
}

NVec3 RoomEdgeCheck::VelocityAt(float t) const
{
	return previous.velocity + (current.velocity - previous.velocity) * t;
}

// Needs an exit number of 0 or more and both room coordinates; a default Edge, with -1, must not
// come here.
const EdgeTransition& RoomEdgeCheck::ExitOf(const Edge& edge) const
{
	return world.RoomAt(edge.leaving.x, edge.leaving.y).exits[edge.exit];
}
