#pragma once

#include "NWindow.h"

struct SDL_Window;

// The window record of this platform: it holds the SDL window, which SDL destroys
// when it shuts down.
class NWindowSub : public NWindow
{
public:
	explicit NWindowSub(SDL_Window* sdlWindow) : window(sdlWindow) {}

	SDL_Window* window;
};
