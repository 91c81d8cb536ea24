#pragma once

#include "NHashedString.h"

// Where one named teleport leads and how. The defaults lead to room (0, 0) of the current map, at
// the room's centre, without a wipe or a checkpoint.
struct TeleportDestination
{
	// Null keeps the current map.
	NHashedString map;
	int roomX = 0;
	int roomY = 0;
	// The name of the entity to arrive at; null for the room's centre.
	NHashedString entity;
	// Through a door transition instead of at once.
	bool wipe = false;
	// The arrival becomes the checkpoint.
	bool save = false;
};
