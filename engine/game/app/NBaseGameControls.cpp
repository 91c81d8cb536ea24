#include "NBaseGame.h"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <initializer_list>

#include "NControlConfig.h"
#include "NFileHelpers.h"
#include "NLogTrace.h"

// The engine's control groups, their controls and default bindings. The order of registration
// is the order of the bindings file and of the recorder's channels; the order of the defaults
// within a control is the best-input tie-break, so prompts show the first input of a family.

namespace
{
struct EngineGroup
{
	const char* name;
	bool blockable;
	bool clearable;
	bool engineTick;
	bool hidden;
	// A control whose name starts with '*' is registered hidden.
	std::initializer_list<const char*> controls;
};

// Every group but GameTimeSubs is read once per rendered frame.
const EngineGroup EngineGroups[] = {
    {"General", true, false, true, false, {"Pause"}},
    {"Utility", false, true, true, false, {"OpenConsole", "*Screenshot", "*DeviceRecognition"}},
    {"Menus",
     false,
     false,
     true,
     false,
     {"NavUp", "NavDown", "NavLeft", "NavRight", "NavNext", "Accept", "Cancel", "Click", "PrevTab", "NextTab",
      "PageUp", "PageDown"}},
    {"VisOnly", false, false, true, true, {"*PressStart"}},
    {"GameTimeSubs", false, false, false, true, {"*Accept", "*Cancel", "*Click"}},
};

// Every stick, joystick axis and hat both ways, so that moving any of them makes its family
// the one prompts are shown for.
const int RecognisedAxes[] = {
    NDefinedInput::Axis_MouseX,     NDefinedInput::Axis_MouseY,     NDefinedInput::Axis_XboxLSX,
    NDefinedInput::Axis_XboxLSY,    NDefinedInput::Axis_XboxRSX,    NDefinedInput::Axis_XboxRSY,
    NDefinedInput::Axis_JoyPosX,    NDefinedInput::Axis_JoyPosY,    NDefinedInput::Axis_JoyVelX,
    NDefinedInput::Axis_JoyVelY,    NDefinedInput::Axis_JoyAccX,    NDefinedInput::Axis_JoyAccY,
    NDefinedInput::Axis_JoyPosRotX, NDefinedInput::Axis_JoyPosRotY, NDefinedInput::Axis_JoyVelRotX,
    NDefinedInput::Axis_JoyVelRotY, NDefinedInput::Axis_JoyAccRotX, NDefinedInput::Axis_JoyAccRotY,
    NDefinedInput::Axis_JoyPOVHatX, NDefinedInput::Axis_JoyPOVHatY,
};

constexpr auto Key = &NDefinedInput::Key;
constexpr auto Pad = &NDefinedInput::Pad;
constexpr auto Joy = &NDefinedInput::Joy;
constexpr auto Mouse = &NDefinedInput::Mouse;
constexpr auto Plus = &NDefinedInput::Plus;
constexpr auto Minus = &NDefinedInput::Minus;

void Bind(const char* group, const char* control, std::initializer_list<NDefinedInput> inputs)
{
	NControlConfig* registry = NControlConfig::GetInstance();
	const NHashedString groupName(group);
	const NHashedString controlName(control);
	for (const NDefinedInput& input : inputs)
	{
		registry->AddInputForControl(groupName, controlName, input);
	}
}

void BindDeviceRecognition()
{
	for (int axis : RecognisedAxes)
	{
		Bind("Utility", "DeviceRecognition", {Plus(axis), Minus(axis)});
	}
}
} // namespace

void NBaseGame::CreateControls()
{
	LogTrace("CreateControls");
	NControlConfig* registry = NControlConfig::GetInstance();
	for (const EngineGroup& group : EngineGroups)
	{
		const NHashedString groupName(group.name);
		registry->RegisterGroup(groupName, group.blockable, group.clearable, group.engineTick, group.hidden);
		for (const char* control : group.controls)
		{
			const bool hidden = control[0] == '*';
			registry->RegisterControl(groupName, NHashedString(control + (hidden ? 1 : 0)), hidden);
		}
	}
}

// Each control's inputs: keyboard and mouse, then game controller, then joystick.
void NBaseGame::SetUpDefaultControlBindings()
{
	LogTrace("SetUpDefaultControlBindings");
	const std::initializer_list<NDefinedInput> accept = {Key(SDL_SCANCODE_RETURN),
	                                                     Key(SDL_SCANCODE_KP_ENTER),
	                                                     Pad(SDL_CONTROLLER_BUTTON_A),
	                                                     Pad(SDL_CONTROLLER_BUTTON_START),
	                                                     Joy(1),
	                                                     Joy(9)};
	const std::initializer_list<NDefinedInput> cancel = {Key(SDL_SCANCODE_ESCAPE),
	                                                     Pad(SDL_CONTROLLER_BUTTON_B), Joy(2)};
	// Code 2 is the left button and 1 the middle one; the right button is left free.
	const std::initializer_list<NDefinedInput> click = {Mouse(0), Mouse(1), Mouse(2)};
	BindDeviceRecognition();
	Bind("General", "Pause", {Key(SDL_SCANCODE_ESCAPE), Pad(SDL_CONTROLLER_BUTTON_START), Joy(9)});
	Bind("Utility", "OpenConsole", {Key(SDL_SCANCODE_GRAVE), Key(SDL_SCANCODE_LANG5)});
	Bind("Utility", "Screenshot",
	     {Key(SDL_SCANCODE_PRINTSCREEN), Key(SDL_SCANCODE_KP_MINUS), Key(SDL_SCANCODE_F12)});
	Bind("Menus", "NavUp",
	     {Key(SDL_SCANCODE_W), Key(SDL_SCANCODE_UP), Key(SDL_SCANCODE_KP_8),
	      Pad(SDL_CONTROLLER_BUTTON_DPAD_UP), Plus(NDefinedInput::Axis_XboxLSY),
	      Plus(NDefinedInput::Axis_JoyPOVHatY), Minus(NDefinedInput::Axis_JoyPosY)});
	Bind("Menus", "NavDown",
	     {Key(SDL_SCANCODE_S), Key(SDL_SCANCODE_DOWN), Key(SDL_SCANCODE_KP_2),
	      Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN), Minus(NDefinedInput::Axis_XboxLSY),
	      Minus(NDefinedInput::Axis_JoyPOVHatY), Plus(NDefinedInput::Axis_JoyPosY)});
	Bind("Menus", "NavLeft",
	     {Key(SDL_SCANCODE_A), Key(SDL_SCANCODE_LEFT), Key(SDL_SCANCODE_KP_4),
	      Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT), Minus(NDefinedInput::Axis_XboxLSX),
	      Minus(NDefinedInput::Axis_JoyPOVHatX), Minus(NDefinedInput::Axis_JoyPosX)});
	Bind("Menus", "NavRight",
	     {Key(SDL_SCANCODE_D), Key(SDL_SCANCODE_RIGHT), Key(SDL_SCANCODE_KP_6),
	      Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), Plus(NDefinedInput::Axis_XboxLSX),
	      Plus(NDefinedInput::Axis_JoyPOVHatX), Plus(NDefinedInput::Axis_JoyPosX)});
	Bind("Menus", "NavNext", {Key(SDL_SCANCODE_TAB)});
	Bind("Menus", "Accept", accept);
	Bind("Menus", "PrevTab", {Key(SDL_SCANCODE_Q), Pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), Joy(4)});
	Bind("Menus", "NextTab", {Key(SDL_SCANCODE_E), Pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), Joy(5)});
	Bind("Menus", "PageUp", {Key(SDL_SCANCODE_PAGEUP), Plus(NDefinedInput::Axis_XboxLT), Joy(6)});
	Bind("Menus", "PageDown", {Key(SDL_SCANCODE_PAGEDOWN), Plus(NDefinedInput::Axis_XboxRT), Joy(7)});
	Bind("VisOnly", "PressStart", {Key(SDL_SCANCODE_RETURN), Pad(SDL_CONTROLLER_BUTTON_START), Joy(9)});
	Bind("Menus", "Cancel", cancel);
	Bind("Menus", "Click", click);
	Bind("GameTimeSubs", "Accept", accept);
	Bind("GameTimeSubs", "Cancel", cancel);
	Bind("GameTimeSubs", "Click", click);
}

// A per-user path that does not fit is refused and logged; the defaults are in force all the
// same, and no file of that name is read or written anywhere else.
void NBaseGame::LoadControlBindings()
{
	LogTrace("LoadControlBindings");
	char path[LOCAL_APP_DATA_PATH_SIZE];
	NControlConfig* registry = NControlConfig::GetInstance();
	if (GetConfigFilePath(GetControlBindingsFileName(), path))
	{
		registry->LoadControlFile(path);
	}
	else
	{
		registry->ResetToDefaults();
	}
}
