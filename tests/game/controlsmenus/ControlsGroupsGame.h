#pragma once

#include <SDL_scancode.h>

#include <string>

#include "NControlConfig.h"
#include "NControlGroup.h"
#include "NLocMgr.h"
#include "NNamedControl.h"
#include "StartupFixture.h"

// The engine's groups and, after its two hidden ones, a clearable group "Extra" of the test's own:
// a hidden control first, "Shown" with no input, "Fire" on F, the controller's A and joystick
// button 0, and "Jump" on J, which may share its inputs with "Shown". Its names come from a
// "Controls.txt" the test writes into its content folder.
class ControlsGroupsGame : public StartupGame
{
public:
	void CreateControls() override
	{
		NBaseGame::CreateControls();
		NControlConfig& registry = *NControlConfig::GetInstance();
		registry.RegisterGroup(extra, true, true, false, false);
		for (const char* control : {"Secret", "Shown", "Fire", "Jump"})
			registry.RegisterControl(extra, NHashedString(control), std::string(control) == "Secret");
		NUtilVector<NHashedString> sharing;
		sharing.push(NHashedString("Shown"));
		sharing.push(NHashedString("Jump"));
		registry.RegisterMutualInputRule(extra, sharing);
	}
	void SetUpDefaultControlBindings() override
	{
		NBaseGame::SetUpDefaultControlBindings();
		NControlConfig& registry = *NControlConfig::GetInstance();
		for (const NDefinedInput& input :
		     {NDefinedInput::Key(SDL_SCANCODE_F), NDefinedInput::Pad(0), NDefinedInput::Joy(0)})
			registry.AddInputForControl(extra, NHashedString("Fire"), input);
		registry.AddInputForControl(extra, NHashedString("Jump"), NDefinedInput::Key(SDL_SCANCODE_J));
	}
	void AddLocStringFiles() override
	{
		NBaseGame::AddLocStringFiles();
		NLocMgr::GetInstance()->AddStringFile("Controls.txt");
	}

	static constexpr const char* STRINGS = "Extra=Extra\n[Extra]\nShown=Shown\nFire=Fire\nJump=Jump\n";
	// Its registry index: the engine's five groups come first.
	static constexpr int EXTRA_INDEX = 5;
	const NHashedString extra{"Extra"};
};
