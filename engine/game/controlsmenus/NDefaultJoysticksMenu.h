#pragma once

#include "NGameMenu.h"

// The choice of the joystick or game controller the input handler reads, or none: Back, a row per
// device found as the menu is built (the open one marked), None, under a "Devices" caption. A choice
// opens the device at once, notes its name as the "Controller" preference and closes the menu;
// every accept closes it.
class NDefaultJoysticksMenu : public NGameMenu
{
public:
	NDefaultJoysticksMenu();

	void Handle(EMenuMessage const& message, void* payload) override;

	static constexpr int BACK = 0;
	// Device i is row i + 1; None follows the last device.
	static constexpr int FIRST_DEVICE = 1;
};
