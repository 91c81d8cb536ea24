#pragma once

#include <SDL_joystick.h>

#include "NHashedString.h"
#include "NUtilVector.h"

// A device found by enumeration. SDL device indexes shift as devices come and go and
// a device that failed to open is not listed, so the entry keeps SDL's instance id
// of its device and is opened by that.
struct AvailableEnumedJoystick
{
	NHashedString name;
	bool isGameController = false;
	SDL_JoystickID instanceId = -1;
};

using JoystickEnumResult = NUtilVector<AvailableEnumedJoystick>;
