#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "NWindowSub.h"
#include "StartupFixture.h"

// A started application in a 640 x 480 window with logging on, whose console commands are run as
// a player enters them.
class CommandsFixture : public StartupFixture
{
protected:
	using Lines = std::vector<std::string>;

	void SetUp() override;

	// Runs one line through the console; answers the lines it printed after its echo.
	Lines Run(const std::string& line);
	SDL_Window* Window() { return game->window->window; }
	// The window's size once the X server has answered the last request.
	bool WindowSizeBecomes(int width, int height);
};
