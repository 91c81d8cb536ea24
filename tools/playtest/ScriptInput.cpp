/*
 * Sends key, pointer and button events through the X server, so that they reach the game as a
 * user's would. Open must succeed before the sending methods are used, since they use its display
 * and window unchecked. Held keys and the button are tracked so that the destructor can release
 * them.
 */
#include "ScriptInput.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>


ScriptInput::~ScriptInput()
{
	if (!display)
		return;
	// The server would otherwise go on treating these as pressed after the game is gone.
	for (unsigned char code : heldKeys)
		XTestFakeKeyEvent(display, code, False, CurrentTime);
	if (buttonHeld)
		XTestFakeButtonEvent(display, 1, False, CurrentTime);
	XSync(display, False);
	XCloseDisplay(display);
}

bool ScriptInput::Open(SDL_Window* shown)
{
	window = shown;
	display = XOpenDisplay(nullptr);
	int event, error, major, minor;
	if (!window || !display || !XTestQueryExtension(display, &event, &error, &major, &minor))
		return false;
	SDL_RaiseWindow(window);
	SDL_SetWindowInputFocus(window);
	return true;
}

void ScriptInput::Key(unsigned long keySym, bool down)
{
	const unsigned char code = (unsigned char)XKeysymToKeycode(display, keySym);
	XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
	// Erasing first keeps a key in the list at most once, even when it is pressed twice in a row.
	std::erase(heldKeys, code);
	if (down)
		heldKeys.push_back(code);
}

void ScriptInput::MoveTo(int x, int y)
{
	int windowX = 0;
	int windowY = 0;
	SDL_GetWindowPosition(window, &windowX, &windowY);
	// The motion takes screen coordinates, so the window's position is added; -1 means the screen
	// the pointer is on.
	XTestFakeMotionEvent(display, -1, windowX + x, windowY + y, CurrentTime);
}

void ScriptInput::Button(bool down)
{
	XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime);
	buttonHeld = down;
}

bool ScriptInput::Type(char character)
{
	const KeySym symbol = (KeySym)(unsigned char)character;
	const KeyCode code = XKeysymToKeycode(display, symbol);
	if (code == 0)
		return false;
	// For "A" the key's unshifted symbol is "a", which differs, so Shift is held around the press;
	// for "a" it is the same.
	const bool shifted = XkbKeycodeToKeysym(display, code, 0, 0) != symbol;
	const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
	if (shifted)
		XTestFakeKeyEvent(display, shift, True, CurrentTime);
	XTestFakeKeyEvent(display, code, True, CurrentTime);
	XTestFakeKeyEvent(display, code, False, CurrentTime);
	if (shifted)
		XTestFakeKeyEvent(display, shift, False, CurrentTime);
	return true;
}

void ScriptInput::Sync()
{
	XSync(display, False);
}
