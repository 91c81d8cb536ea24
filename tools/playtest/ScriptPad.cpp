/*
 * Plugs in a virtual controller through SDL and makes the game select it, so that scripted buttons
 * go through the game's own controller input. Attach comes before Press, which changes no button
 * until a joystick is open.
 */
#include "ScriptPad.h"

#include "NInputHandler.h"
#include "NLogger.h"
#include "NStringMgr.h"

namespace
{
// Full travel the other way: SDL's mapping reads the triggers at rest.
const Sint16 TRIGGER_REST = -32768;
} // namespace

ScriptPad::~ScriptPad()
{
	if (!joystick)
		return;
	SDL_JoystickClose(joystick);
	// Device indexes can shift as controllers come and go, so the device is looked up by its
	// instance id.
	for (int device = 0; device < SDL_NumJoysticks(); ++device)
		if (SDL_JoystickGetDeviceInstanceID(device) == instance)
			SDL_JoystickDetachVirtual(device);
}

bool ScriptPad::Attach()
{
	SDL_VirtualJoystickDesc desc;
	SDL_zero(desc);
	desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
	desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
	desc.naxes = SDL_CONTROLLER_AXIS_MAX;
	desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
	desc.name = NAME;
	const int device = SDL_JoystickAttachVirtualEx(&desc);
	joystick = device >= 0 ? SDL_JoystickOpen(device) : nullptr;
	if (!joystick)
	{
		NLogger::Log(Text("The playtest's pad could not be attached: %s", SDL_GetError()));
		return false;
	}
	instance = SDL_JoystickInstanceID(joystick);
	SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, TRIGGER_REST);
	SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, TRIGGER_REST);
	NInputHandler* input = NInputHandler::GetInstance();
	// The list is taken again because the pad was plugged in after any earlier one; the selection
	// by name follows it.
	input->availableJoysticks = input->EnumJoysticks();
	input->SelectJoystickByName(nullptr, NAME);
	return true;
}

void ScriptPad::Press(int button, bool down)
{
	if (joystick)
		SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
	// Updating at once lets SDL take the button's new state now.
	SDL_JoystickUpdate();
}
