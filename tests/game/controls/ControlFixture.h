#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "InputDeviceFixture.h"
#include "NBaseGame.h"
#include "NControlConfig.h"

// An application object whose pause, visible mouse, default bindings and per-user folder
// name the test decides.
class ControlTestGame : public NBaseGame
{
public:
	const char* GetLocalAppDataPathName() override
	{
		return userFolder.empty() ? NBaseGame::GetLocalAppDataPathName() : userFolder.c_str();
	}
	bool GamePaused() override { return paused; }
	bool GameWantsVisibleMouse() override { return visibleMouse; }
	void SetUpDefaultControlBindings() override
	{
		++defaultBindingCalls;
		if (defaults)
			defaults();
	}

	bool paused = false;
	bool visibleMouse = false;
	int defaultBindingCalls = 0;
	std::function<void()> defaults;
	std::string userFolder;
};

// A fresh control registry under a test application object, over the input handler and
// SDL's virtual devices. Frames tick the registry as the frame loop does, in steps of
// 1/64 s so that every timer and ramp sum is exact.
class ControlFixture : public InputDeviceFixture
{
protected:
	static constexpr float Step = 1.0f / 64.0f;
	// Stick readings that read exactly 0.5 and just below it.
	static constexpr int StickHalf = 18944;
	static constexpr int StickBelowHalf = 18943;

	void SetUp() override;
	void TearDown() override;

	// Registers a group (not clearable, not hidden) with its controls.
	void Group(const char* name, bool blockable, bool engineTick,
	           std::initializer_list<const char*> controls);
	void Bind(const char* group, const char* control, const NDefinedInput& input);
	// The keyboard input of an SDL scancode.
	static constexpr auto Key = &NDefinedInput::Key;
	// One rendered frame: a poll, the engine pass, then that many game steps of the same
	// snapshot; a paused game runs one step of no time.
	void Frame(int steps = 1);
	// The control's bound inputs, e.g. "key 4, mouse 2, joy 1, pad 0, axis 34+"; "none"
	// without any, and "missing" for an unknown control.
	std::string Inputs(const char* group, const char* control);
	static std::string Describe(const NDefinedInput& input);

	ControlTestGame* game = nullptr;
	NControlConfig* registry = nullptr;
	float engineTime = 0.0f;
	float gameTime = 0.0f;
};
