#pragma once

#include "NGameMenu.h"

// The way into the control settings: Bindings, Mouse, Joysticks and Back, always all four. Each
// page comes from the application's factory of its name. Building the menu finds the input devices
// again, so that a device attached since is listed.
class NDefaultControlsTopMenu : public NGameMenu
{
public:
	NDefaultControlsTopMenu();

	// Accept by index: 0 the control groups, 1 the mouse page, 2 the joysticks page, 3 closes.
	void Handle(EMenuMessage const& message, void* payload) override;

	static constexpr int BINDINGS = 0;
	static constexpr int MOUSE = 1;
	static constexpr int JOYSTICKS = 2;
	static constexpr int BACK = 3;
};
