#pragma once

#include <SDL.h>

// A hidden SDL window with a current OpenGL compatibility context, for tests that
// need GL without the renderer. Valid() is false when no display is reachable.
class GLTestWindow
{
public:
	GLTestWindow(int width = 64, int height = 64);
	~GLTestWindow();
	GLTestWindow(const GLTestWindow&) = delete;
	GLTestWindow& operator=(const GLTestWindow&) = delete;

	bool Valid() const { return context != nullptr; }
	SDL_Window* Window() const { return window; }

private:
	SDL_Window* window = nullptr;
	SDL_GLContext context = nullptr;
};
