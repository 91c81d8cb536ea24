#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

// Xlib's names, without its macros (None, Bool) in every test that sends input.
struct _XDisplay;
using KeySym = unsigned long;

// A shown SDL window that holds the keyboard focus with the pointer at its centre, and
// a connection of our own to the same X server that sends real key, button and motion
// events with XTest. Each event is waited for until SDL has taken it into its state.
// Whatever is still held is released when it closes.
class XInputWindow
{
public:
	XInputWindow() = default;
	~XInputWindow();
	XInputWindow(const XInputWindow&) = delete;
	XInputWindow& operator=(const XInputWindow&) = delete;

	// SDL's video must be running.
	testing::AssertionResult Open();

	void PressKey(KeySym key);
	void ReleaseKey(KeySym key);
	// X buttons: 1 left, 2 middle, 3 right, 8 and 9 the side buttons.
	void PressButton(unsigned int button);
	void ReleaseButton(unsigned int button);
	void MoveBy(int dx, int dy);

private:
	// Pumps SDL's events until one of the type arrives.
	testing::AssertionResult WaitFor(Uint32 type);
	// Pumps SDL's events until the condition holds.
	template <typename Condition> testing::AssertionResult WaitUntil(Condition condition, const char* what);

	SDL_Window* window = nullptr;
	_XDisplay* display = nullptr;
	std::vector<KeySym> heldKeys;
	std::vector<unsigned int> heldButtons;
};
