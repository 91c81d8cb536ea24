/*
 * Owns the single handler and refreshes the two snapshots that input readers compare.
 * InitInputDevices sets the mouse mode and rebuilds the joystick list; poll then runs once per
 * frame, moving the current snapshot to the previous one before reading the devices anew. Key
 * edges come from comparing the two, while key repeat also keeps a countdown inside the current
 * snapshot, which poll runs down and KeyActs restarts.
 */
#include "NInputHandler.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "NLogTrace.h"

NInputHandler* NInputHandler::Instance = nullptr;

NInputHandler* NInputHandler::GetInstance()
{
	if (!Instance)
	{
		Instance = new NInputHandler();
	}
	return Instance;
}

void NInputHandler::DestroyInstance()
{
	// Works without an instance too: CloseDevices is static, and deleting null does nothing.
	CloseDevices();
	delete Instance;
	Instance = nullptr;
}

bool NInputHandler::InitInputDevices(SDL_Window* window, void*, bool relativeMouse, bool, bool openFirst)
{
	LogTrace("InitInputDevices");
	ChangeCooperativeLevel(window, relativeMouse, false, relativeMouse);
	// The selection is an index into the old list, so it is dropped before the list is replaced.
	UnassignJoystick();
	LogTrace("Enumerate joysticks");
	availableJoysticks = EnumJoysticks();
	if (openFirst && availableJoysticks.count > 0)
	{
		CreateAvailableEnumedJoystick(window, 0);
	}
	return true;
}

float NInputHandler::MouseSpeedFactor(float scalar)
{
	// The branches meet at 1 and mirror each other: 1 gives 2, -1 gives 1 / 2. The divisor is
	// never below 1.
	return scalar >= 0.0f ? scalar + 1.0f : 1.0f / (1.0f - scalar);
}

void NInputHandler::poll(float seconds, EHighLevelDevice)
{
	frameDelta = seconds;
	inverseFrameDelta = seconds > 0.0f ? 1.0f / seconds : 0.0f;
	// Has to come before any read below, or both snapshots would hold this frame and no edge would
	// show.
	previous = current;
	// SDL reports the motion since the last such call, so another call elsewhere would take motion
	// away from this one.
	current.mouseButtons = SDL_GetRelativeMouseState(&current.mouseDX, &current.mouseDY);
	int count = 0;
	const Uint8* keys = SDL_GetKeyboardState(&count);
	const int size = (int)sizeof(current.keys);
	// The copy is limited to the shorter of the two arrays; clearing first leaves keys beyond
	// SDL's count up.
	std::memset(current.keys, 0, sizeof(current.keys));
	std::memcpy(current.keys, keys, (size_t)std::min(count, size));
	PollJoystick();
	PollGameController();
	// With 0.1 second frames, a first delay of 0.25 runs 0.15, 0.05, 0, so the held key acts again
	// on the third frame.
	current.repeatDelay = std::max(0.0f, current.repeatDelay - seconds);
}

bool NInputHandler::KeyActs(int scancode, bool repeats)
{
	if (IsKeyDownEdge(scancode))
	{
		if (repeats)
		{
			current.repeatKey = (unsigned char)scancode;
			current.repeatDelay = FirstRepeatDelay;
		}
		return true;
	}
	if (repeats && IsKeyDown(scancode) && current.repeatKey == scancode && current.repeatDelay <= 0.0f)
	{
		// Restarting the delay also means that a second query for this key in the same frame gets
		// false.
		current.repeatDelay = RepeatInterval;
		return true;
	}
	return false;
}

void NInputHandler::PollJoystick()
{
	CompleteInputState& state = current;
	if (!sJoystick || controllerMode)
	{
		state.joyAxes.clear();
		state.joyButtons.clear();
		state.joyHats.clear();
		state.joyBalls.clear();
		return;
	}
	// SDL returns a negative count on failure, which the unsigned cast would turn into a huge
	// size.
	state.joyAxes.setSize((unsigned int)std::max(0, SDL_JoystickNumAxes(sJoystick)));
	for (unsigned int i = 0; i < state.joyAxes.count; ++i)
	{
		state.joyAxes[i] = SDL_JoystickGetAxis(sJoystick, (int)i);
	}
	state.joyButtons.setSize((unsigned int)std::max(0, SDL_JoystickNumButtons(sJoystick)));
	for (unsigned int i = 0; i < state.joyButtons.count; ++i)
	{
		state.joyButtons[i] = SDL_JoystickGetButton(sJoystick, (int)i);
	}
	state.joyHats.setSize((unsigned int)std::max(0, SDL_JoystickNumHats(sJoystick)));
	for (unsigned int i = 0; i < state.joyHats.count; ++i)
	{
		state.joyHats[i] = SDL_JoystickGetHat(sJoystick, (int)i);
	}
	state.joyBalls.setSize((unsigned int)std::max(0, SDL_JoystickNumBalls(sJoystick)));
	for (unsigned int i = 0; i < state.joyBalls.count; ++i)
	{
		QELTJoyBallState& ball = state.joyBalls[i];
		// Reset first, so that a failed read does not repeat the motion of the frame before.
		ball = QELTJoyBallState();
		SDL_JoystickGetBall(sJoystick, (int)i, &ball.dx, &ball.dy);
	}
}

void NInputHandler::PollGameController()
{
	CompleteInputState& state = current;
	if (!controllerMode)
	{
		state.padAxes.clear();
		state.padButtons.clear();
		return;
	}
	state.padAxes.setSize(SDL_CONTROLLER_AXIS_MAX);
	for (int i = 0; i < SDL_CONTROLLER_AXIS_MAX; ++i)
	{
		state.padAxes[i] = SDL_GameControllerGetAxis(sGameController, (SDL_GameControllerAxis)i);
	}
	// The list ends at the right d-pad button; button codes SDL defines beyond it are not read.
	state.padButtons.setSize(SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1);
	for (int i = 0; i <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT; ++i)
	{
		state.padButtons[i] = SDL_GameControllerGetButton(sGameController, (SDL_GameControllerButton)i);
	}
}

void NInputHandler::ChangeCooperativeLevel(SDL_Window*, bool relativeMouse, bool, bool hideCursor)
{
	// The mouse modes belong to SDL's video subsystem. Without it (an application not started, or
	// one shut down) there is nothing to change, and SDL would reach for a video device that is gone.
	if (!SDL_WasInit(SDL_INIT_VIDEO))
	{
		return;
	}
	SDL_SetRelativeMouseMode(relativeMouse ? SDL_TRUE : SDL_FALSE);
	SDL_ShowCursor(hideCursor ? SDL_DISABLE : SDL_ENABLE);
}

char NInputHandler::GetTranslatedChar(int scancode, bool shift, bool alt) const
{
	if (scancode < 0 || scancode >= 256)
	{
		return 0;
	}
	return transChars[scancode][(shift ? 1 : 0) + (alt ? 2 : 0)];
}

bool NInputHandler::IsAltDown() const
{
	return IsKeyDown(SDL_SCANCODE_LALT) || IsKeyDown(SDL_SCANCODE_RALT);
}

bool NInputHandler::IsCtrlDown() const
{
	return IsKeyDown(SDL_SCANCODE_LCTRL) || IsKeyDown(SDL_SCANCODE_RCTRL);
}

bool NInputHandler::IsShiftDown() const
{
	return IsKeyDown(SDL_SCANCODE_LSHIFT) || IsKeyDown(SDL_SCANCODE_RSHIFT);
}
