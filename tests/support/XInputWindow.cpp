/*
 * Sends input through a second X connection with XTest and then pumps SDL until the effect shows.
 * Open gives the window the focus and centres the pointer, and it must succeed before an input
 * method is called, as those use the connection without checking it. Each input method sends its
 * events, syncs with the server and waits through WaitUntil, the one polling loop. The waits after
 * Open drain SDL's queue of everything but text, so a test finds input in SDL's state and not in
 * its events.
 */
#include "XInputWindow.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>

namespace
{
// Long enough for a loaded machine; a healthy server answers within milliseconds.
const Uint32 TimeoutMs = 5000;

// Removes every entry equal to the item, so one release clears a key that was pressed twice.
template <typename T> void Forget(std::vector<T>& held, T item)
{
	held.erase(std::remove(held.begin(), held.end(), item), held.end());
}

// Takes one queued event that is not typed text; false when there is none.
bool TakeOtherThanText(SDL_Event& event)
{
	// The ranges end just below SDL_TEXTEDITING and start just above SDL_TEXTINPUT, two
	// neighbouring types, so both kinds of text event stay queued. The upper range is asked only
	// when the lower one is empty.
	return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_TEXTEDITING - 1) > 0 ||
	       SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_TEXTINPUT + 1, SDL_LASTEVENT) > 0;
}

// The typed texts queued now; the last one's time stamp goes to newest.
int QueuedTexts(Uint32& newest)
{
	SDL_Event events[256];
	const int count = SDL_PeepEvents(events, 256, SDL_PEEKEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
	// Peeking leaves the texts in the queue. With none there, newest keeps the value the caller
	// gave it.
	if (count > 0)
		newest = events[count - 1].text.timestamp;
	return count < 0 ? 0 : count;
}
} // namespace

testing::AssertionResult XInputWindow::Open()
{
	// SDL drops a click that comes within moments of the window taking the focus, as the
	// click that gave it; here the focus is given, and every click is the test's.
	SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
	SDL_Window* made =
	    SDL_CreateWindow("input", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320, 240, SDL_WINDOW_SHOWN);
	if (!made)
		return testing::AssertionFailure() << "no window: " << SDL_GetError();
	// Set before the rest of the opening, so the destructor destroys the window even when the
	// focus or the pointer never comes.
	ownsWindow = true;
	return Open(made);
}

testing::AssertionResult XInputWindow::Open(SDL_Window* existing)
{
	SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
	window = existing;
	if (!window)
		return testing::AssertionFailure() << "no window";
	display = XOpenDisplay(nullptr);
	int event, error, major, minor;
	if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor))
		return testing::AssertionFailure() << "no X server with XTest";
	SDL_RaiseWindow(window);
	SDL_SetWindowInputFocus(window);
	// The focus arrives as an event from the server, so asking for it is not yet having it.
	testing::AssertionResult focused =
	    WaitUntil([&] { return SDL_GetKeyboardFocus() == window; }, "keyboard focus");
	if (!focused)
		return focused;
	int x, y, width, height;
	SDL_GetWindowPosition(window, &x, &y);
	SDL_GetWindowSize(window, &width, &height);
	// XTest takes screen coordinates (-1 is the screen the pointer is on), hence the window's
	// position is added: a 320 x 240 window at (100, 50) gets the pointer at (260, 170).
	XTestFakeMotionEvent(display, -1, x + width / 2, y + height / 2, CurrentTime);
	XSync(display, False);
	return WaitUntil([&] { return SDL_GetMouseFocus() == window; }, "the pointer");
}

XInputWindow::~XInputWindow()
{
	if (display)
	{
		// Loops over a copy, because ReleaseKey erases from heldKeys as it goes.
		for (KeySym key : std::vector<KeySym>(heldKeys))
			ReleaseKey(key);
		for (unsigned int button : std::vector<unsigned int>(heldButtons))
			ReleaseButton(button);
		// The keyboard map belongs to the server and outlives this connection, so lent keys are
		// emptied by hand. This follows the releases, which look their key up in that map.
		KeySym nothing = NoSymbol;
		for (unsigned char key : lentKeys)
			XChangeKeyboardMapping(display, key, 1, &nothing, 1);
		XSync(display, False);
		XCloseDisplay(display);
	}
	// Text nobody read would reach whatever pumps the events next.
	SDL_FlushEvents(SDL_TEXTEDITING, SDL_TEXTINPUT);
	if (window && ownsWindow)
		SDL_DestroyWindow(window);
}

void XInputWindow::PressKey(KeySym key)
{
	XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), True, CurrentTime);
	XSync(display, False);
	// Noted before the wait, so a press that times out is still released by the destructor.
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

unsigned char XInputWindow::KeyFor(KeySym character)
{
	// The key is found whatever modifier the character needs: 'A' and 'a' share one, and the
	// caller holds Shift for the first.
	if (const KeyCode mapped = XKeysymToKeycode(display, character))
		return mapped;
	int first = 0;
	int last = 0;
	XDisplayKeycodes(display, &first, &last);
	int perKey = 0;
	KeySym* map = XGetKeyboardMapping(display, (KeyCode)first, last - first + 1, &perKey);
	int unused = 0;
	// The map is one flat array with perKey symbols for each key: with first 8 and perKey 7, key
	// 10 starts at index 14. X key codes start at 8 or above, so 0 can stand for none found.
	for (int key = last; key >= first && !unused; --key)
	{
		const KeySym* syms = map + (size_t)(key - first) * perKey;
		if (std::all_of(syms, syms + perKey, [](KeySym sym) { return sym == NoSymbol; }))
			unused = key;
	}
	XFree(map);
	if (!unused)
	{
		ADD_FAILURE() << "no unused key for keysym " << character;
		return 0;
	}
	XChangeKeyboardMapping(display, unused, 1, &character, 1);
	XSync(display, False);
	lentKeys.push_back((unsigned char)unused);
	return (unsigned char)unused;
}

void XInputWindow::Type(KeySym character)
{
	const unsigned char key = KeyFor(character);
	// Waits for the clock to pass the last text's stamp: after a text at 1500 the next key is sent
	// at 1501 or later.
	while (SDL_GetTicks() <= lastTextTime)
		SDL_Delay(1);
	Uint32 newest = 0;
	// Earlier texts may still be unread, so the wait is for one more than now: with two queued it
	// ends at three.
	const int before = QueuedTexts(newest);
	XTestFakeKeyEvent(display, key, True, CurrentTime);
	XTestFakeKeyEvent(display, key, False, CurrentTime);
	XSync(display, False);
	EXPECT_TRUE(WaitUntil(
	    [&]
	    {
		    SDL_Event event;
		    while (TakeOtherThanText(event))
		    {
		    }
		    return QueuedTexts(newest) > before;
	    },
	    "typed text"));
	lastTextTime = newest;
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

void XInputWindow::MoveTo(int x, int y)
{
	int mouseX = 0;
	int mouseY = 0;
	SDL_PumpEvents();
	// Mouse coordinates are relative to the window with the mouse focus, so they mean something
	// here only once that is this window. The comma fills them before they are compared.
	if (SDL_GetMouseFocus() == window && (SDL_GetMouseState(&mouseX, &mouseY), mouseX == x && mouseY == y))
		return;
	int windowX = 0;
	int windowY = 0;
	SDL_GetWindowPosition(window, &windowX, &windowY);
	XTestFakeMotionEvent(display, -1, windowX + x, windowY + y, CurrentTime);
	XSync(display, False);
	EXPECT_TRUE(WaitUntil(
	    [&]
	    {
		    SDL_Event event;
		    while (TakeOtherThanText(event))
		    {
		    }
		    SDL_GetMouseState(&mouseX, &mouseY);
		    return SDL_GetMouseFocus() == window && mouseX == x && mouseY == y;
	    },
	    "the pointer"));
}

testing::AssertionResult XInputWindow::WaitFor(Uint32 type)
{
	// The drain goes on past the match until the queue has only text left, so events that came
	// along with it cannot satisfy the next wait.
	bool seen = false;
	return WaitUntil(
	    [&]
	    {
		    SDL_Event event;
		    // A key the server repeats while it is held is not the press waited for.
		    while (TakeOtherThanText(event))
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
	// The unsigned difference stays right when the tick counter wraps round to 0.
	const Uint32 start = SDL_GetTicks();
	while (SDL_GetTicks() - start < TimeoutMs)
	{
		// SDL's focus, mouse state and queue change only when events are pumped, so this comes
		// before each look at the condition.
		SDL_PumpEvents();
		if (condition())
			return testing::AssertionSuccess();
		SDL_Delay(1);
	}
	return testing::AssertionFailure() << "timed out waiting for " << what;
}
