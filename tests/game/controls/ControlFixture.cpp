/*
 * Sets up and drives the control registry for the control tests: it builds the global objects,
 * registers groups and bindings, simulates frames and turns bound inputs into text for comparison.
 */
#include "ControlFixture.h"

#include "NInputControl.h"
#include "NSubroutineMgr.h"

void ControlFixture::SetUp()
{
	InputDeviceFixture::SetUp();
	game = new ControlTestGame();
	NCore::Instance = game;
	registry = NControlConfig::GetInstance();
}

void ControlFixture::TearDown()
{
	// Undoes the set-up backwards: the managers go first, then the game, and the input devices
	// last.
	delete NSubroutineMgr::Instance;
	delete NControlConfig::Instance;
	delete game;
	InputDeviceFixture::TearDown();
}

void ControlFixture::Group(const char* name, bool blockable, bool engineTick,
                           std::initializer_list<const char*> controls)
{
	// A failed assertion leaves this helper but not the calling test, which carries on with a
	// partly registered group.
	ASSERT_NE(registry->RegisterGroup(NHashedString(name), blockable, false, engineTick, false), nullptr);
	for (const char* control : controls)
		ASSERT_NE(registry->RegisterControl(NHashedString(name), NHashedString(control), false), nullptr);
}

void ControlFixture::Bind(const char* group, const char* control, const NDefinedInput& input)
{
	registry->AddInputForControl(NHashedString(group), NHashedString(control), input);
}

void ControlFixture::Frame(int steps)
{
	const float gameStep = game->paused ? 0.0f : Step;
	Poll(Step);
	engineTime += Step;
	// The engine pass always gets real time. Game passes advance by zero while paused, and zero
	// steps run the engine pass alone.
	registry->Tick(Step, engineTime, 1);
	for (int i = 0; i < steps; ++i)
	{
		gameTime += gameStep;
		registry->Tick(gameStep, gameTime, 2);
	}
}

std::string ControlFixture::Inputs(const char* group, const char* control)
{
	const NInputControl* inputs = registry->GetControl(NHashedString(group), NHashedString(control));
	if (!inputs)
		return "missing";
	std::string text;
	for (const NDefinedInput& input : *inputs)
		text += (text.empty() ? "" : ", ") + Describe(input);
	return text.empty() ? "none" : text;
}

std::string ControlFixture::Describe(const NDefinedInput& input)
{
	if (input.kind == NDefinedInput::Kind_Axis)
		return "axis " + std::to_string(input.source) + (input.direction > 0 ? "+" : "-");
	// Indexed by the input's source, so the words must follow the order of those constants; a
	// source outside the range falls back to "button ".
	const char* const sources[] = {"button ", "key ", "mouse ", "joy ", "pad "};
	const bool known = input.source >= NDefinedInput::Button_Key && input.source <= NDefinedInput::Button_Pad;
	return sources[known ? input.source : 0] + std::to_string(input.code);
}
