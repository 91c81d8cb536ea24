#pragma once

#include <SDL.h>

// The script's game controller: an SDL virtual device with the controller mapping, attached and
// made the game's selected controller when the script starts.
class ScriptPad
{
public:
	static constexpr const char* NAME = "Playtest Pad";

	ScriptPad() = default;
	// Unplugs the device.
	~ScriptPad();
	ScriptPad(const ScriptPad&) = delete;
	ScriptPad& operator=(const ScriptPad&) = delete;

	// False, with SDL's reason logged, when no virtual device can be attached.
	bool Attach();
	// A button of SDL's controller mapping; SDL takes it at its next joystick update.
	void Press(int button, bool down);

private:
	SDL_Joystick* joystick = nullptr;
	SDL_JoystickID instance = -1;
};
