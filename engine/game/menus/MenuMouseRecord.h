#pragma once

#include "NVec2.h"
#include "NVec3.h"

// The payload of the mouse message: the game mouse position and its motion since the previous
// frame, in window pixels, and the state of the "Click" control.
struct MenuMouseRecord
{
	NVec2 position;
	NVec3 motion;
	bool pressed = false;
	// Down, but not pressed this frame.
	bool held = false;
	bool released = false;
};
