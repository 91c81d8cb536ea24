#pragma once

#include <SDL.h>

// A joystick or game controller attached to SDL as a virtual device, held open so the
// test can move it. New readings reach SDL's own state at its next joystick update.
class VirtualJoystick
{
public:
	// A device with SDL's automatic controller mapping: six axes and fifteen buttons,
	// with both triggers at rest.
	static VirtualJoystick* Controller(const char* name);
	// A plain joystick, not recognised as a controller.
	static VirtualJoystick* Joystick(const char* name, int axes, int buttons, int hats);

	~VirtualJoystick();
	VirtualJoystick(const VirtualJoystick&) = delete;
	VirtualJoystick& operator=(const VirtualJoystick&) = delete;

	void SetAxis(int axis, int value);
	void SetButton(int button, bool down);
	void SetHat(int hat, int bits);
	// Unplugs the device.
	void Detach();
	// SDL's id of the device, which never names another device.
	SDL_JoystickID InstanceId() const { return instanceId; }

	// Raw trigger readings that SDL's mapping rescales to 152 and to 240 on 0..32767.
	static const int TriggerHalfway = -32463;
	static const int TriggerFull = -32287;
	static const int TriggerRest = -32768;

private:
	VirtualJoystick(SDL_JoystickType type, const char* name, int axes, int buttons, int hats);

	SDL_JoystickID instanceId = -1;
	SDL_Joystick* joystick = nullptr;
};
