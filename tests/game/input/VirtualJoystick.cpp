/*
 * Wraps one SDL virtual device from attaching to detaching. The constructor attaches and opens it,
 * the setters write raw readings through the open handle, and Detach closes the handle before
 * removing the device.
 */
#include "VirtualJoystick.h"

#include <gtest/gtest.h>

VirtualJoystick* VirtualJoystick::Controller(const char* name)
{
	VirtualJoystick* pad =
	    new VirtualJoystick(SDL_JOYSTICK_TYPE_GAMECONTROLLER, name, SDL_CONTROLLER_AXIS_MAX, 15, 0);
	// A trigger's raw range starts at -32768, so an axis left at 0 would read as pulled about
	// halfway.
	pad->SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, TriggerRest);
	pad->SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, TriggerRest);
	return pad;
}

VirtualJoystick* VirtualJoystick::Joystick(const char* name, int axes, int buttons, int hats)
{
	return new VirtualJoystick(SDL_JOYSTICK_TYPE_UNKNOWN, name, axes, buttons, hats);
}

VirtualJoystick::VirtualJoystick(SDL_JoystickType type, const char* name, int axes, int buttons, int hats)
{
	SDL_VirtualJoystickDesc desc;
	SDL_zero(desc);
	desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
	desc.type = (Uint16)type;
	desc.naxes = (Uint16)axes;
	desc.nbuttons = (Uint16)buttons;
	desc.nhats = (Uint16)hats;
	desc.name = name;
	const int device = SDL_JoystickAttachVirtualEx(&desc);
	EXPECT_GE(device, 0) << SDL_GetError();
	joystick = SDL_JoystickOpen(device);
	EXPECT_NE(joystick, nullptr) << SDL_GetError();
	instanceId = SDL_JoystickInstanceID(joystick);
}

VirtualJoystick::~VirtualJoystick()
{
	Detach();
}

void VirtualJoystick::SetAxis(int axis, int value)
{
	EXPECT_EQ(SDL_JoystickSetVirtualAxis(joystick, axis, (Sint16)value), 0) << SDL_GetError();
}

void VirtualJoystick::SetButton(int button, bool down)
{
	EXPECT_EQ(SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0), 0) << SDL_GetError();
}

void VirtualJoystick::SetHat(int hat, int bits)
{
	EXPECT_EQ(SDL_JoystickSetVirtualHat(joystick, hat, (Uint8)bits), 0) << SDL_GetError();
}

void VirtualJoystick::Detach()
{
	if (!joystick)
		return;
	SDL_JoystickClose(joystick);
	// Marks the device as gone, so the destructor can call Detach again after a test has done so.
	joystick = nullptr;
	// SDL detaches by device index, which shifts as devices come and go, so the current index is
	// looked up from the lasting instance id.
	for (int device = 0; device < SDL_NumJoysticks(); ++device)
	{
		if (SDL_JoystickGetDeviceInstanceID(device) == instanceId)
		{
			SDL_JoystickDetachVirtual(device);
			return;
		}
	}
}
