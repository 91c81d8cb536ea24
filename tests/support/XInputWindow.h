#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

// Xlib's names, without its macros (None, Bool) in every test that sends input.
struct _XDisplay;
using KeySym = unsigned long;

// A shown SDL window that holds the keyboard focus with the pointer at its centre, and
// a connection of our own to the same X server that sends real key, button and motion
// events with XTest. Each event is waited for until SDL has taken it into its state; the
// text SDL makes of typed keys stays in its queue for the application's own event pump.
// Whatever is still held is released when it closes, and keys lent to characters the
// keyboard map lacks get their old meaning back.
class XInputWindow
{
public:
	XInputWindow() = default;
	~XInputWindow();
	XInputWindow(const XInputWindow&) = delete;
	XInputWindow& operator=(const XInputWindow&) = delete;

	// SDL's video must be running.
	testing::AssertionResult Open();
	// The same on a shown window of the application's own, which it keeps when this closes.
	testing::AssertionResult Open(SDL_Window* existing);

	void PressKey(KeySym key);
	void ReleaseKey(KeySym key);
	// Presses and releases the key of a character (with the modifiers held), waiting until SDL
	// has queued its text. A character the keyboard map lacks, such as XK_eacute or 0x10020AC
	// (the euro sign), is given a key of its own first.
	void Type(KeySym character);
	// X buttons: 1 left, 2 middle, 3 right, 8 and 9 the side buttons.
	void PressButton(unsigned int button);
	void ReleaseButton(unsigned int button);
	void MoveBy(int dx, int dy);
	// The pointer to a pixel of the window.
	void MoveTo(int x, int y);

private:
	// Pumps SDL's events until one of the type arrives; the others but typed text are dropped.
	testing::AssertionResult WaitFor(Uint32 type);
	// The key that types the character, lending an unused key to it when none does.
	unsigned char KeyFor(KeySym character);
	// Pumps SDL's events until the condition holds.
	template <typename Condition> testing::AssertionResult WaitUntil(Condition condition, const char* what);

	SDL_Window* window = nullptr;
	bool ownsWindow = false;
	_XDisplay* display = nullptr;
	std::vector<KeySym> heldKeys;
	std::vector<unsigned int> heldButtons;
	std::vector<unsigned char> lentKeys;
	// The time stamp of the last text typed: the application drops a text that repeats the
	// one before it within the same millisecond, so the next is typed a millisecond later.
	Uint32 lastTextTime = 0;
};
