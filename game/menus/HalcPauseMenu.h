#pragma once

#include "NGameMenu.h"

// The game's pause menu: Resume, Options (not in demo mode) and Title, which asks and then goes
// back to the title keeping the run's progress. A randomized run adds a restart at the overworld's
// start, its critical path page and its information line in the corner. The entries and the line
// are fixed when the menu is built. Cancel resumes as Resume does.
class HalcPauseMenu : public NGameMenu
{
public:
	// Where DebugReset takes the player.
	static constexpr const char* RESET_MAP = "Overworld Map";
	static constexpr const char* RESET_TARGET = "FromIntro";

	HalcPauseMenu();

	void Handle(EMenuMessage const& message, void* payload) override;
	bool AllowDemoReset() const override;
	bool CanFadeBackgroundIn() const override;
	bool CanFadeBackgroundOut() const override;

	// The player's randomizer is on.
	static bool HasRandomizerElements();
	// The Title question's Yes, after the question queued its own close: the game reset keeping the
	// progress, every menu closed, and the title opened (its main menu, continuing the stack, outside
	// demo mode; the press-start screen in it).
	static void OnConfirmedReset(NGameMenu* menu);
	// The player moved onto "FromIntro" of room (0, 0) of the overworld, that room and its entities
	// built afresh, and the autosave written there. Nothing without a player; a campaign without the
	// overworld map is logged and nothing moves.
	static void DoDebugResetTeleport();

private:
	void AcceptSelected(NHashedString name);
};
