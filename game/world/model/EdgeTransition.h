#pragma once

#include <cstdint>

#include "NHashedString.h"

// What leaving a room over one of its edges does: each destination is present only when its flag
// is set. A default exit is all zero and false with null names.
struct EdgeTransition
{
	int32_t TransitionType = 0;
	bool hasRoom = false;
	int32_t roomX = 0;
	int32_t roomY = 0;
	bool hasMap = false;
	NHashedString mapName;
	bool hasTarget = false;
	NHashedString targetName;
	bool hasPosition = false;
	int32_t x = 0;
	int32_t y = 0;
	// Leave through the door transition, with footsteps on it; files set both together.
	bool door = false;
	bool footsteps = false;
};
