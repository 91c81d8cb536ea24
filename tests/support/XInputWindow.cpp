#include "XInputWindow.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>

namespace
{
// Long enough for a loaded machine; a healthy server answers within milliseconds.
const Uint32 TimeoutMs = 5000;

template <typename T> void Forget(std::vector<T>& held, T item)
{
	held.erase(std::remove(held.begin(), held.end(), item), held.end());
}
} // namespace

testing::AssertionResult XInputWindow::Open()
{
	// SDL drops a click that comes within moments of the window taking the focus, as the
	// click that gave it; here the focus is given, and every click is the test's.
	SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
	window =
	    SDL_CreateWindow("input", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320, 240, SDL_WINDOW_SHOWN);
	if (!window)
		return testing::AssertionFailure() << "no window: " << SDL_GetError();
	display = XOpenDisplay(nullptr);
	int event, error, major, minor;
	if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor))
		return testing::AssertionFailure() << "no X server with XTest";
	SDL_RaiseWindow(window);
	SDL_SetWindowInputFocus(window);
	testing::AssertionResult focused =
	    WaitUntil([&] { return SDL_GetKeyboardFocus() == window; }, "keyboard focus");
	if (!focused)
		return focused;
	int x, y, width, height;
	SDL_GetWindowPosition(window, &x, &y);
	SDL_GetWindowSize(window, &width, &height);
	XTestFakeMotionEvent(display, -1, x + width / 2, y + height / 2, CurrentTime);
	XSync(display, False);
	return WaitUntil([&] { return SDL_GetMouseFocus() == window; }, "the pointer");
}

XInputWindow::~XInputWindow()
{
	if (display)
	{
		for (KeySym key : std::vector<KeySym>(heldKeys))
			ReleaseKey(key);
		for (unsigned int button : std::vector<unsigned int>(heldButtons))
			ReleaseButton(button);
		XCloseDisplay(display);
	}
	if (window)
		SDL_DestroyWindow(window);
}

void XInputWindow::PressKey(KeySym key)
{
	XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), True, CurrentTime);
	XSync(display, False);
	heldKeys.push_back(key);
	EXPECT_TRUE(WaitFor(SDL_KEYDOWN));
}

void XInputWindow::ReleaseKey(KeySym key)
{
	XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), False, CurrentTime);
	XSync(display, False);
	Forget(heldKeys, key);
	EXPECT_TRUE(WaitFor(SDL_KEYUP));
}

void XInputWindow::PressButton(unsigned int button)
{
	XTestFakeButtonEvent(display, button, True, CurrentTime);
	XSync(display, False);
	heldButtons.push_back(button);
	EXPECT_TRUE(WaitFor(SDL_MOUSEBUTTONDOWN));
}

void XInputWindow::ReleaseButton(unsigned int button)
{
	XTestFakeButtonEvent(display, button, False, CurrentTime);
	XSync(display, False);
	Forget(heldButtons, button);
	EXPECT_TRUE(WaitFor(SDL_MOUSEBUTTONUP));
}

void XInputWindow::MoveBy(int dx, int dy)
{
	XTestFakeRelativeMotionEvent(display, dx, dy, CurrentTime);
	XSync(display, False);
	EXPECT_TRUE(WaitFor(SDL_MOUSEMOTION));
}

testing::AssertionResult XInputWindow::WaitFor(Uint32 type)
{
	bool seen = false;
	return WaitUntil(
	    [&]
	    {
		    SDL_Event event;
		    // A key the server repeats while it is held is not the press waited for.
		    while (SDL_PollEvent(&event))
			    seen = seen || (event.type == type && !(type == SDL_KEYDOWN && event.key.repeat));
		    // A window that lost the keyboard (e.g. to the game's window going fullscreen) had SDL
		    // release every key itself; the server's release then reaches SDL as nothing.
		    return seen || (type == SDL_KEYUP && SDL_GetKeyboardFocus() != window);
	    },
	    "an SDL event");
}

template <typename Condition>
testing::AssertionResult XInputWindow::WaitUntil(Condition condition, const char* what)
{
	const Uint32 start = SDL_GetTicks();
	while (SDL_GetTicks() - start < TimeoutMs)
	{
		SDL_PumpEvents();
		if (condition())
			return testing::AssertionSuccess();
		SDL_Delay(1);
	}
	return testing::AssertionFailure() << "timed out waiting for " << what;
}
