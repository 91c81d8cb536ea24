#pragma once

struct SDL_Window;

// Resizes an SDL window as the user or the desktop would: from a connection of its own to
// the X server, which tells SDL of the new size through its events. False when the window
// or the server cannot be reached.
bool ResizeLikeTheDesktop(SDL_Window* window, int width, int height);
