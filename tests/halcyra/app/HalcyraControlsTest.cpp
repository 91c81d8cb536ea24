/*
 * Checks the game's controls from their registration to a real key press: the groups and their
 * order, the default inputs, what a rebinding takes away and how the bindings file is kept or
 * refused. Defaults() is the reference, Bound() reads the same control out of the registry, and
 * Describe() turns both into text so that a mismatch prints readable inputs. Each test starts the
 * whole game. The restart check and the builder of the default file also use a bare game object
 * through NCore::Instance, and they delete the registry and clear both globals when done.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <X11/keysym.h>
#include <sys/stat.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "HalcyraGame.h"
#include "HalcyraGameFixture.h"
#include "NControl2D.h"
#include "NControlConfig.h"
#include "NControlGroup.h"
#include "NMutualInputRule.h"
#include "NNamedControl.h"
#include "TestFiles.h"
#include "XInputWindow.h"

namespace
{
// Short names for the makers, to keep the table below readable. This works only while they are
// static and not overloaded, since auto needs one plain function to point to.
constexpr auto Key = &NDefinedInput::Key;
constexpr auto Pad = &NDefinedInput::Pad;
constexpr auto Joy = &NDefinedInput::Joy;
constexpr auto Plus = &NDefinedInput::Plus;
constexpr auto Minus = &NDefinedInput::Minus;

const NHashedString Gameplay("Gameplay");
const NHashedString Overworld("Overworld");

struct ControlCase
{
	const char* group;
	const char* control;
	std::vector<NDefinedInput> inputs;
};

// Every default, in each control's order: keyboard, game controller, joystick. Scancodes and
// button numbers as SDL gives them; stick Y grows upward, joystick position Y downward.
const std::vector<ControlCase>& Defaults()
{
	// Scancode 82 stands under Jump, Enter and MoveNorth alike. The first two share it through the
	// mutual rule, the third because it is in another group; the key press test at the end relies
	// on this.
	static const std::vector<ControlCase> cases = {
	    {"Gameplay", "MoveLeft", {Key(80), Key(92), Key(4), Minus(34), Pad(13), Minus(32), Minus(4)}},
	    {"Gameplay", "MoveRight", {Key(79), Key(94), Key(7), Plus(34), Pad(14), Plus(32), Plus(4)}},
	    {"Gameplay", "Jump", {Key(82), Key(96), Key(26), Key(27), Key(29), Key(44), Pad(0), Joy(1), Joy(2)}},
	    {"Gameplay", "JumpDown", {Key(81), Key(90), Key(22), Minus(35), Pad(12), Minus(33), Plus(5)}},
	    {"Gameplay", "Interact", {Key(8), Pad(2), Joy(0)}},
	    {"Gameplay", "Enter", {Key(82), Key(96), Key(26), Plus(35), Pad(11), Plus(33), Minus(5)}},
	    {"Gameplay", "Status", {Key(43), Pad(4), Joy(8)}},
	    {"Gameplay", "FullMap", {Key(16), Pad(3), Joy(3)}},
	    {"Overworld", "MoveWest", {Key(80), Key(92), Key(4), Minus(34), Pad(13), Minus(32), Minus(4)}},
	    {"Overworld", "MoveEast", {Key(79), Key(94), Key(7), Plus(34), Pad(14), Plus(32), Plus(4)}},
	    {"Overworld", "MoveNorth", {Key(82), Key(96), Key(26), Plus(35), Pad(11), Plus(33), Minus(5)}},
	    {"Overworld", "MoveSouth", {Key(81), Key(90), Key(22), Minus(35), Pad(12), Minus(33), Plus(5)}},
	};
	return cases;
}

// An axis prints as its source and sign, so Minus(34) gives "axis 34-"; a direction of zero would
// print as minus too. A button prints its source and code.
std::string Describe(const NDefinedInput& input)
{
	if (input.kind == NDefinedInput::Kind_Axis)
		return "axis " + std::to_string(input.source) + (input.direction > 0 ? "+" : "-");
	return "button " + std::to_string(input.source) + "/" + std::to_string(input.code);
}

// Keeps the order of the list, so comparing two texts also compares the order of the inputs. An
// empty list gives an empty text.
std::string Describe(const std::vector<NDefinedInput>& inputs)
{
	std::string text;
	for (const NDefinedInput& input : inputs)
		text += (text.empty() ? "" : ", ") + Describe(input);
	return text;
}

// An unknown group or control gives an empty list, which then shows up as a difference from the
// expected inputs. The registry is looked up anew on each call, so the answer comes from whichever
// one is current.
std::vector<NDefinedInput> Bound(const char* group, const char* control)
{
	std::vector<NDefinedInput> inputs;
	if (const NInputControl* bound = NControlConfig::GetInstance()->GetControl(NHashedString(group), NHashedString(control)))
		inputs.assign(bound->begin(), bound->end());
	return inputs;
}

bool Holds(const char* group, const char* control, const NDefinedInput& input)
{
	for (const NDefinedInput& bound : Bound(group, control))
		if (bound.IsSameInput(input))
			return true;
	return false;
}
} // namespace

using HalcyraControlsGL = HalcyraGameFixture;

TEST_F(HalcyraControlsGL, GameplayAndOverworldComeFirstWithTheirControlsRuleAnd2DControl)
{
	StartGame();
	NControlConfig* registry = NControlConfig::GetInstance();
	const struct
	{
		const char* name;
		const char* controls;
	} groups[] = {{"Gameplay", "MoveLeft, MoveRight, Jump, JumpDown, Interact, Enter, Status, FullMap"},
	              {"Overworld", "MoveWest, MoveEast, MoveNorth, MoveSouth"}};
	// Stops the test before the loop indexes the groups. The game's two take places 0 and 1, so
	// the engine's first is at 2.
	ASSERT_EQ(registry->GetNumGroups(), 7) << "the game's two, then the engine's five";
	EXPECT_STREQ(registry->GetGroupName(2).getString(), "General");
	for (int i = 0; i < 2; ++i)
	{
		const NControlGroup* group = registry->groups[i];
		SCOPED_TRACE(groups[i].name);
		EXPECT_STREQ(group->name.getString(), groups[i].name);
		EXPECT_TRUE(group->blockable);
		EXPECT_TRUE(group->clearable);
		EXPECT_FALSE(group->engineTick);
		EXPECT_FALSE(group->hidden);
		// Joined into one text, so a single comparison covers the names, their order and their
		// number.
		std::string controls;
		for (const NNamedControl* control : group->controls)
		{
			EXPECT_FALSE(control->hidden);
			controls += (controls.empty() ? "" : ", ") + std::string(control->name.getString());
		}
		EXPECT_EQ(controls, groups[i].controls);
	}
	ASSERT_EQ(registry->mutualRules.count, 1u);
	// This rule is what allows the defaults to give keys 82, 96 and 26 to both Jump and Enter.
	const NMutualInputRule& rule = *registry->mutualRules[0];
	EXPECT_EQ(rule.group, Gameplay);
	ASSERT_EQ(rule.controls.count, 3u);
	EXPECT_STREQ(rule.controls[0].getString(), "Jump");
	EXPECT_STREQ(rule.controls[1].getString(), "Enter");
	EXPECT_STREQ(rule.controls[2].getString(), "Interact");
	ASSERT_EQ(registry->controls2D.count, 1u);
	const NControl2D& stick = *registry->controls2D[0];
	EXPECT_EQ(stick.group, Overworld);
	EXPECT_STREQ(stick.up.getString(), "MoveNorth");
	EXPECT_STREQ(stick.down.getString(), "MoveSouth");
	EXPECT_STREQ(stick.right.getString(), "MoveEast");
	EXPECT_STREQ(stick.left.getString(), "MoveWest");
}

TEST_F(HalcyraControlsGL, WithoutABindingsFileEachControlHasItsDefaultsInOrder)
{
	StartGame();
	size_t total = 0;
	for (const ControlCase& c : Defaults())
	{
		EXPECT_EQ(Describe(Bound(c.group, c.control)), Describe(c.inputs)) << c.group << "/" << c.control;
		total += c.inputs.size();
	}
	// Guards the table itself: the eight Gameplay rows hold 46 inputs and the four Overworld rows
	// 28. A row dropped from Defaults() would pass the loop unnoticed.
	EXPECT_EQ(total, 74u);
	EXPECT_NE(ReadBytes(QuintarraFolder() + "Config/ControlBindings.bnd"), "") << "the defaults are written";
}

// Binding removes an input from the group's other controls unless the rule lets them share it;
// the other group keeps it. The bindings file written at shut-down carries the change.
TEST_F(HalcyraControlsGL, RebindingFollowsTheGroupAndItsRuleAndIsKeptAcrossARestart)
{
	StartGame();
	NControlConfig* registry = NControlConfig::GetInstance();
	// A is a default of MoveLeft and of MoveWest. Status is outside the mutual rule, so MoveLeft
	// must lose the key, while MoveWest keeps it in the other group.
	registry->AddInputForControl(Gameplay, NHashedString("Status"), Key(SDL_SCANCODE_A));
	// E is Interact's default. Jump and Interact are both named in the rule, so both end up with
	// it.
	registry->AddInputForControl(Gameplay, NHashedString("Jump"), Key(SDL_SCANCODE_E));
	// Run twice, on the live registry and on the one loaded from the file; Holds finds the current
	// one itself.
	const auto check = [] {
		EXPECT_TRUE(Holds("Gameplay", "Status", Key(SDL_SCANCODE_A)));
		EXPECT_FALSE(Holds("Gameplay", "MoveLeft", Key(SDL_SCANCODE_A)));
		EXPECT_TRUE(Holds("Overworld", "MoveWest", Key(SDL_SCANCODE_A)));
		EXPECT_TRUE(Holds("Gameplay", "Jump", Key(SDL_SCANCODE_E)));
		EXPECT_TRUE(Holds("Gameplay", "Interact", Key(SDL_SCANCODE_E)));
	};
	check();
	// Has to come before the delete, as shutting down writes the bindings file that is read below.
	halcyra->deinit();
	delete halcyra;
	game = halcyra = nullptr;

	// Read back by a registry of the game's controls, as the next start reads it.
	HalcyraGame next;
	NCore::Instance = &next;
	next.CreateControls();
	// Unlike DefaultBindingsFile, this does not ask for the defaults: the bindings are to come
	// from the file.
	NControlConfig::GetInstance()->LoadControlFile((QuintarraFolder() + "Config/ControlBindings.bnd").c_str());
	check();
	// Up was not rebound, so Enter and Jump must still share it after loading.
	EXPECT_TRUE(Holds("Gameplay", "Enter", Key(SDL_SCANCODE_UP)));
	EXPECT_TRUE(Holds("Gameplay", "Jump", Key(SDL_SCANCODE_UP)));
	// next lives on the stack, so NCore::Instance would point at a dead object after the test if
	// it were not cleared.
	delete NControlConfig::Instance;
	NControlConfig::Instance = nullptr;
	NCore::Instance = nullptr;
}

namespace
{
// An axis input as the bindings file holds it: kind, source, the bits of the direction.
std::string AxisRecord(uint32_t source, float direction)
{
	uint32_t words[3] = {NDefinedInput::Kind_Axis, source, 0};
	// Copies the bits; an assignment would convert the value and store the integer 1.
	memcpy(&words[2], &direction, sizeof(direction));
	std::string bytes;
	for (uint32_t word : words)
		for (int i = 0; i < 4; ++i)
			bytes += (char)(word >> (8 * i));
	return bytes;
}

// The game's default bindings file, as a first start writes it.
std::string DefaultBindingsFile(const std::string& path)
{
	HalcyraGame defaults;
	NCore::Instance = &defaults;
	defaults.CreateControls();
	NControlConfig::GetInstance()->ResetToDefaults();
	NControlConfig::GetInstance()->SaveControlFile(path.c_str());
	delete NControlConfig::Instance;
	NControlConfig::Instance = nullptr;
	NCore::Instance = nullptr;
	return ReadBytes(path);
}
} // namespace

// The finding's file, rebuilt from the layout (it held 1,796 bytes with the controls of its day): the
// defaults with the left stick's first axis input turned into kind 2, source 0x80000001, direction
// +1, which once overflowed the joystick axis index at the first controls tick.
TEST_F(HalcyraControlsGL, ABindingsFileWhoseAxisNoDeviceHasIsSetAsideAndTheDefaultsRun)
{
	const std::string folder = QuintarraFolder() + "Config/";
	mkdir(folder.c_str(), 0777);
	std::string file = DefaultBindingsFile(folder + "ControlBindings.bnd");
	const size_t axis = file.find(AxisRecord(NDefinedInput::Axis_XboxLSX, -1.0f));
	ASSERT_NE(axis, std::string::npos);
	// The new record is as long as the old one, so the rest of the file stays where it was.
	file.replace(axis, 12, AxisRecord(0x80000001, 1.0f));
	WriteUserFile("Config/", "ControlBindings.bnd", file, "Quintarra");

	StartGame("DoLogging: true");
	UseSteadyFrames();
	EndSplash();
	for (int frame = 0; frame < 3; ++frame)
		halcyra->RunFrame();

	// The refused file is kept byte for byte under the new name.
	EXPECT_EQ(ReadBytes(folder + "ControlBindings.bnd.bad"), file);
	bool refused = false;
	// rfind with position 0 tests how the line starts. The log prints the source as a signed
	// number: 0x80000001 is 2147483649, less 4294967296 gives -2147483647.
	for (const std::string& line : LogLines("Quintarra"))
		refused = refused ||
		          (line.rfind("The bindings file " + folder + "ControlBindings.bnd was refused: ", 0) == 0 &&
		           line.find("comes from source -2147483647, which no device has") != std::string::npos);
	EXPECT_TRUE(refused);
	for (const ControlCase& c : Defaults())
		EXPECT_EQ(Describe(Bound(c.group, c.control)), Describe(c.inputs)) << c.group << "/" << c.control;
}

TEST_F(HalcyraControlsGL, AnUpKeyPressDrivesJumpEnterAndMoveNorth)
{
	StartGame();
	UseSteadyFrames();
	// Gameplay reads nothing while the intro splash blocks input, nor while the console is open.
	EndSplash();
	XInputWindow x;
	ASSERT_TRUE(x.Open());
	NControlConfig* registry = NControlConfig::GetInstance();
	x.PressKey(XK_Up);
	halcyra->RunFrame();
	EXPECT_TRUE(registry->IsDown(Gameplay, NHashedString("Jump"), 0.5f));
	EXPECT_TRUE(registry->IsDown(Gameplay, NHashedString("Enter"), 0.5f));
	EXPECT_TRUE(registry->IsDown(Overworld, NHashedString("MoveNorth"), 0.5f));
	// Interact is in the same mutual rule, but sharing a rule does not make it answer to another
	// control's key.
	EXPECT_FALSE(registry->IsDown(Gameplay, NHashedString("Interact"), 0.5f));
	x.ReleaseKey(XK_Up);
	// Release and press both fall before the next frame, so that single frame has to take in both
	// changes.
	x.PressKey(XK_e);
	halcyra->RunFrame();
	EXPECT_FALSE(registry->IsDown(Gameplay, NHashedString("Jump"), 0.5f));
	EXPECT_TRUE(registry->IsDown(Gameplay, NHashedString("Interact"), 0.5f));
}
