#pragma once

#include <SDL.h>

// Polls until the state holds, for at most ten seconds, so a fault fails the test instead of
// hanging it; answers whether the state came. Nothing is asserted about how long it took.
template <typename State> bool WaitFor(State state)
{
	for (int poll = 0; poll < 2000; ++poll)
	{
		if (state())
			return true;
		SDL_Delay(5);
	}
	return state();
}
