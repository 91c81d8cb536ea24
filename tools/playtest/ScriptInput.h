#pragma once

#include <SDL.h>

#include <vector>

struct _XDisplay;

// Real key, pointer and button events for the game's own window, sent with XTest over a
// connection of the playtest's own. Sync waits until the server has taken every event sent, so
// the game's next event poll finds them.
class ScriptInput
{
public:
	ScriptInput() = default;
	// Lets go of whatever is still held.
	~ScriptInput();
	ScriptInput(const ScriptInput&) = delete;
	ScriptInput& operator=(const ScriptInput&) = delete;

	// Raises the window and gives it the keyboard; false without an X server that has XTest.
	bool Open(SDL_Window* window);
	void Key(unsigned long keySym, bool down);
	// The pointer to a pixel of the window.
	void MoveTo(int x, int y);
	// The left button.
	void Button(bool down);
	// The key of an ASCII character pressed and let go, with Shift where the character needs it;
	// false for a character no key types.
	bool Type(char character);
	void Sync();

private:
	_XDisplay* display = nullptr;
	SDL_Window* window = nullptr;
	std::vector<unsigned char> heldKeys;
	bool buttonHeld = false;
};
