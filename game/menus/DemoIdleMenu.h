#pragma once

#include "NGameMenu.h"

// The demo's countdown back to the title screen. For now it only keeps how it was asked for: the
// page, its countdown and its end come with the menus.
class DemoIdleMenu : public NGameMenu
{
public:
	// Seconds of 0 or less count the default 15.99.
	DemoIdleMenu(bool noResume, float seconds);

	static constexpr float DEFAULT_SECONDS = 15.99f;

	// The forced form: no Resume button, Cancel ignored.
	bool NoResume;
	float RemainingTime;
};
