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
	// A button of SDL's controller mapping held or let go; SDL takes it at once.
	void Press(int button, bool down);

private:
	std::unique_ptr<VirtualJoystick> pad;
};
