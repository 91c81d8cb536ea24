/*
 * Sets up input in two steps that meet only through names. CreateControls registers the groups,
 * their controls and the rules between them, and SetUpDefaultControlBindings attaches the default
 * keys, buttons and axes to those same names. Both work on the one shared NControlConfig. The
 * names are hashed strings, so the compiler cannot catch a spelling that differs between the two
 * steps.
 */
#include "HalcyraGame.h"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <initializer_list>

#include "NControlConfig.h"

// The two control groups the player reads and their default inputs. The order of the inputs is
// the order of each control's list, which the menus and the bindings file keep. Axis signs are
// each source's own: joystick position Y grows downward, the controller's left stick Y upward.

namespace
{
// Holds views, not copies: the input list points to a temporary array that lives as long as the
// Bind call it is written in, so a Binding must not be stored beyond it.
struct Binding
{
	const char* control;
	std::initializer_list<NDefinedInput> inputs;
};

// Short names for the static functions that build an input, so that the tables below stay
// readable. Plus and Minus take an axis and pick one direction of it.
constexpr auto Key = &NDefinedInput::Key;
constexpr auto Pad = &NDefinedInput::Pad;
constexpr auto Joy = &NDefinedInput::Joy;
constexpr auto Plus = &NDefinedInput::Plus;
constexpr auto Minus = &NDefinedInput::Minus;

constexpr int lsx = NDefinedInput::Axis_XboxLSX;
constexpr int lsy = NDefinedInput::Axis_XboxLSY;
constexpr int hatX = NDefinedInput::Axis_JoyPOVHatX;
constexpr int hatY = NDefinedInput::Axis_JoyPOVHatY;
constexpr int posX = NDefinedInput::Axis_JoyPosX;
constexpr int posY = NDefinedInput::Axis_JoyPosY;

// Adds to what a control already has, so several calls for one group build up a single list per
// control. After the three calls in BindGameplay, "MoveLeft" holds Left, Keypad 4, A, stick left,
// D-pad left, hat left and joystick left, in that order.
void Bind(const char* group, std::initializer_list<Binding> bindings)
{
	NControlConfig* registry = NControlConfig::GetInstance();
	const NHashedString groupName(group);
	for (const Binding& binding : bindings)
	{
		const NHashedString control(binding.control);
		for (const NDefinedInput& input : binding.inputs)
			registry->AddInputForControl(groupName, control, input);
	}
}

// The group is registered before its controls, which refer to it by name.
void RegisterGroup(const char* group, std::initializer_list<const char*> controls)
{
	NControlConfig* registry = NControlConfig::GetInstance();
	const NHashedString groupName(group);
	registry->RegisterGroup(groupName, true, true, false, false);
	for (const char* control : controls)
		registry->RegisterControl(groupName, NHashedString(control), false);
}

void BindGameplay()
{
	// Keyboard inputs come first in each list. Up, Keypad 8 and W stand under both "Jump" and
	// "Enter".
	Bind("Gameplay", {{"MoveLeft", {Key(SDL_SCANCODE_LEFT), Key(SDL_SCANCODE_KP_4), Key(SDL_SCANCODE_A)}},
	                  {"MoveRight", {Key(SDL_SCANCODE_RIGHT), Key(SDL_SCANCODE_KP_6), Key(SDL_SCANCODE_D)}},
	                  {"JumpDown", {Key(SDL_SCANCODE_DOWN), Key(SDL_SCANCODE_KP_2), Key(SDL_SCANCODE_S)}},
	                  {"Jump",
	                   {Key(SDL_SCANCODE_UP), Key(SDL_SCANCODE_KP_8), Key(SDL_SCANCODE_W), Key(SDL_SCANCODE_X),
	                    Key(SDL_SCANCODE_Z), Key(SDL_SCANCODE_SPACE)}},
	                  {"Interact", {Key(SDL_SCANCODE_E)}},
	                  {"Enter", {Key(SDL_SCANCODE_UP), Key(SDL_SCANCODE_KP_8), Key(SDL_SCANCODE_W)}},
	                  {"Status", {Key(SDL_SCANCODE_TAB)}},
	                  {"FullMap", {Key(SDL_SCANCODE_M)}}});
	// On the controller the two actions are apart: A jumps, while stick up and D-pad up only
	// enter. Down is Minus on this stick.
	Bind("Gameplay", {{"MoveLeft", {Minus(lsx), Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT)}},
	                  {"MoveRight", {Plus(lsx), Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)}},
	                  {"JumpDown", {Minus(lsy), Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN)}},
	                  {"Jump", {Pad(SDL_CONTROLLER_BUTTON_A)}},
	                  {"Interact", {Pad(SDL_CONTROLLER_BUTTON_X)}},
	                  {"Enter", {Plus(lsy), Pad(SDL_CONTROLLER_BUTTON_DPAD_UP)}},
	                  {"Status", {Pad(SDL_CONTROLLER_BUTTON_BACK)}},
	                  {"FullMap", {Pad(SDL_CONTROLLER_BUTTON_Y)}}});
	// Down is Minus on the hat but Plus on the position axis, so the two signs in "JumpDown" and
	// "Enter" differ on purpose and must not be made alike.
	Bind("Gameplay", {{"MoveLeft", {Minus(hatX), Minus(posX)}},
	                  {"MoveRight", {Plus(hatX), Plus(posX)}},
	                  {"JumpDown", {Minus(hatY), Plus(posY)}},
	                  {"Jump", {Joy(1), Joy(2)}},
	                  {"Interact", {Joy(0)}},
	                  {"Enter", {Plus(hatY), Minus(posY)}},
	                  {"Status", {Joy(8)}},
	                  {"FullMap", {Joy(3)}}});
}

// The controller's sticks for every direction before its D-pad.
void BindOverworld()
{
	Bind("Overworld", {{"MoveWest", {Key(SDL_SCANCODE_LEFT), Key(SDL_SCANCODE_KP_4), Key(SDL_SCANCODE_A)}},
	                   {"MoveEast", {Key(SDL_SCANCODE_RIGHT), Key(SDL_SCANCODE_KP_6), Key(SDL_SCANCODE_D)}},
	                   {"MoveSouth", {Key(SDL_SCANCODE_DOWN), Key(SDL_SCANCODE_KP_2), Key(SDL_SCANCODE_S)}},
	                   {"MoveNorth", {Key(SDL_SCANCODE_UP), Key(SDL_SCANCODE_KP_8), Key(SDL_SCANCODE_W)}}});
	// The stick and the D-pad have a call each, yet each control's own list comes out as stick,
	// then D-pad, just as in BindGameplay. Only the order of the additions across controls
	// differs.
	Bind("Overworld",
	     {{"MoveWest", {Minus(lsx)}}, {"MoveEast", {Plus(lsx)}}, {"MoveSouth", {Minus(lsy)}}, {"MoveNorth", {Plus(lsy)}}});
	Bind("Overworld", {{"MoveWest", {Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT)}},
	                   {"MoveEast", {Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)}},
	                   {"MoveSouth", {Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN)}},
	                   {"MoveNorth", {Pad(SDL_CONTROLLER_BUTTON_DPAD_UP)}}});
	Bind("Overworld", {{"MoveWest", {Minus(hatX), Minus(posX)}},
	                   {"MoveEast", {Plus(hatX), Plus(posX)}},
	                   {"MoveSouth", {Minus(hatY), Plus(posY)}},
	                   {"MoveNorth", {Plus(hatY), Minus(posY)}}});
}
} // namespace

// Up, Keypad 8 and W drive both "Jump" and "Enter" only because the rule lets the three share.
void HalcyraGame::CreateControls()
{
	// This order is the one in which the controls are registered; it is separate from the order of
	// the tables in BindGameplay, where "JumpDown" precedes "Jump".
	RegisterGroup("Gameplay", {"MoveLeft", "MoveRight", "Jump", "JumpDown", "Interact", "Enter", "Status", "FullMap"});
	RegisterGroup("Overworld", {"MoveWest", "MoveEast", "MoveNorth", "MoveSouth"});
	NControlConfig* registry = NControlConfig::GetInstance();
	NUtilVector<NHashedString> shared;
	// "Interact" shares no default input with the other two; its place in the rule matters once a
	// player binds it to one of theirs.
	for (const char* control : {"Jump", "Enter", "Interact"})
		shared.push(NHashedString(control));
	registry->RegisterMutualInputRule(NHashedString("Gameplay"), shared);
	// The four directions go in as opposite pairs, north and south, then east and west. All are of
	// one type, so a swapped pair would compile unnoticed.
	registry->RegisterControl2D(NHashedString("Overworld"), NHashedString("MoveNorth"), NHashedString("MoveSouth"),
	                            NHashedString("MoveEast"), NHashedString("MoveWest"));
	NBaseGame::CreateControls();
}

void HalcyraGame::SetUpDefaultControlBindings()
{
	// The base class adds its defaults before the game's, the reverse of CreateControls, where the
	// game's groups are registered first.
	NBaseGame::SetUpDefaultControlBindings();
	BindGameplay();
	BindOverworld();
}
