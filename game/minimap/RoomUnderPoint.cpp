#include "RoomUnderPoint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "HalcyraWorld.h"

namespace
{
constexpr float INSET = 0.001f;

// Near edge first, then far edge, as the area is clamped; false for a value that is no number.
bool Clamp(float& value, float nearEdge, float farEdge, bool insetNear)
{
	if (!std::isfinite(value) || !std::isfinite(nearEdge) || !std::isfinite(farEdge))
		return false;
	value = std::max(value, insetNear ? nearEdge + INSET : nearEdge);
	value = std::min(value, farEdge - INSET);
	return true;
}

// Summed in double: a float sum would round a position just short of an edge onto it. False beyond
// any room a map can hold.
bool RoomOf(int32_t current, float pixels, float roomSize, int64_t& room)
{
	const double at = std::floor((double)current + (double)pixels / roomSize);
	if (std::fabs(at) > (double)INT32_MAX)
		return false;
	room = (int64_t)at;
	return true;
}
} // namespace

RoomUnderPoint::RoomUnderPoint(const HalcyraWorld& world, NVec2 position, bool insetNearEdges)
{
	float px = position.x;
	float py = position.y;
	if (!Clamp(px, world.regionLeft, world.regionRight, insetNearEdges) ||
	    !Clamp(py, world.regionTop, world.regionBottom, insetNearEdges))
		return;
	found = RoomOf(world.currentRoomX, px, HalcyraWorld::ROOM_WIDTH, x) &&
	        RoomOf(world.currentRoomY, py, HalcyraWorld::ROOM_HEIGHT, y);
}

bool RoomUnderPoint::InCompiledArea(const HalcyraWorld& world) const
{
	const RECT& area = world.currentRegion;
	return found && area.left <= x && x < area.right && area.top <= y && y < area.bottom;
}
