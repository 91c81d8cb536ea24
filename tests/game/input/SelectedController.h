#pragma once

#include <memory>

#include "VirtualJoystick.h"

// A virtual game controller chosen by name as the running input handler's joystick, as a player
// picks one, with its left stick held where the test puts it.
class SelectedController
{
public:
	explicit SelectedController(const char* name);

	// Fractions of full travel, x to the right and y downward; SDL takes the readings at once.
	void HoldStick(float x, float y);

private:
	std::unique_ptr<VirtualJoystick> pad;
};
