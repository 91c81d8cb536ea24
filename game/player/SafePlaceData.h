#pragma once

#include "NHashedString.h"
#include "NVec2.h"
#include "POINT.h"

// The player's last place in a safe room while it stood there, and the engine time it was taken;
// the end of a game turns it into the continue point.
struct SafePlaceData
{
	NVec2 position;
	NHashedString campaign;
	NHashedString map;
	POINT room = {0, 0};
	float time = -1000.0f;
};
