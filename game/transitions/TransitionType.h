#pragma once

#include <cstdint>

// How a room change shows: the camera placed at once, or scrolled over to the new room. An exit
// stores it as a plain int32.
enum TransitionType : int32_t
{
	TRANSITION_INSTANT = 0,
	TRANSITION_SCROLLED = 1
};
