#pragma once

#include <string>

#include "EngineFrameFixture.h"
#include "NGameConsole.h"
#include "XInputWindow.h"

// A started application whose console is worked with real keys from the test command's X server
// through frames of a sixteenth of a second of engine time, and drawn through the engine's passes.
class ConsoleFixture : public EngineFrameFixture
{
protected:
	// The keys' window takes the keyboard; the game's window is beside it.
	void StartWithKeys();
	// One pass of the program's loop: SDL's events, then the frame.
	void Frame();
	// The key for one frame, let go in the next.
	void Tap(KeySym key);
	// Opens or closes the console with its key, as a player does.
	void ToggleWithKey();
	// Types the characters, with Shift held for upper-case letters and the symbols on shifted keys.
	// A frame hands the text to the console after drawing, as SDL's text reaches the game, and the
	// next one shows what it made of it.
	void TypeText(const std::string& text);
	// The same for one character the keyboard map may lack, such as XK_eacute.
	void TypeCharacter(KeySym character);
	// Only the keys: what they type waits in SDL's queue.
	void TypeKeys(const std::string& text);
	// Sets the history, the first line being the oldest and the last in the newest slot.
	void SetHistory(const std::vector<std::string>& lines);

	NGameConsole& Console() { return game->console; }
	std::string Input() { return Console().inputLine; }

	XInputWindow keys;
};
