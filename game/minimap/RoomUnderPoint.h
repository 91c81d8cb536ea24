#pragma once

#include <cstdint>

#include "NVec2.h"

class HalcyraWorld;

// The room of the world that a position lies in, the position given in pixels of the current room
// as room compilation left it. The position is first clamped into the compiled area's pixel edges,
// 0.001 inside the far edges and, when asked, inside the near ones too, so that a body exactly on
// an edge belongs to the area's last room. A position or an edge that is no finite number lies in
// no room.
class RoomUnderPoint
{
public:
	RoomUnderPoint(const HalcyraWorld& world, NVec2 position, bool insetNearEdges);

	bool Found() const { return found; }
	int64_t X() const { return x; }
	int64_t Y() const { return y; }
	// Found and one of the rooms the last compilation compiled together.
	bool InCompiledArea(const HalcyraWorld& world) const;

private:
	bool found = false;
	int64_t x = 0;
	int64_t y = 0;
};
