#pragma once

#include "EdgeTransition.h"
#include "NVec3.h"
#include "POINT.h"

// A step over an edge of the current region, as the edge check finds it: the room offset of the
// destination from the current room, the player's position in the destination's coordinates and
// its velocity at the crossing, the exit of the room being left and whether a checkpoint follows.
struct EdgeCrossing
{
	POINT offset;
	NVec3 position;
	NVec3 velocity;
	EdgeTransition exit;
	bool checkpoint = true;
};
