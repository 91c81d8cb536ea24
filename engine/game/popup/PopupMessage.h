#pragma once

#include "NString.h"

// One queued pop-up text and the seconds it has left on screen.
struct PopupMessage
{
	static constexpr float LIFETIME = 5.0f;

	NString text;
	float timeLeft = LIFETIME;
};
