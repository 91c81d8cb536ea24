/*
 * Resizes a window through a second X connection, so that SDL sees the change as coming from
 * outside; it answers false without X11.
 */
#include "DesktopResize.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

bool ResizeLikeTheDesktop(SDL_Window* window, int width, int height)
{
	SDL_SysWMinfo info;
	SDL_VERSION(&info.version);
	if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
		return false;
	Display* display = XOpenDisplay(nullptr);
	if (!display)
		return false;
	XResizeWindow(display, info.info.x11.window, (unsigned int)width, (unsigned int)height);
	// Waits until the server has handled the request.
	XSync(display, False);
	XCloseDisplay(display);
	return true;
}
