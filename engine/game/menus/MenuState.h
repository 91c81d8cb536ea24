#pragma once

#include <cstdint>

// The menu manager's fade: idle, fading the top menu in, or fading it out before the queued
// requests run.
enum MenuState : int32_t
{
	MenuState_Idle = 0,
	MenuState_FadingIn = 1,
	MenuState_FadingOut = 2,
};
