#pragma once

#include "NGameMenu.h"

// The options root's "Game": Back and four switches of play and presentation, each in effect the
// moment it flips, written straight into the preference's field (so no preference callback runs;
// the minimap's is called by hand). Leaving asks nothing.
class HalcyraGameOptionsMenu : public NGameMenu
{
public:
	// The switches copied from the game's preferences (false without a running game).
	HalcyraGameOptionsMenu();

	// Left and right flip the selected switch; Back and Cancel close the page.
	void Handle(EMenuMessage const& message, void* payload) override;

	// Each flips its own switch while its spinner is selected, else does nothing.
	void TrySpin_ALT_DOWN_JUMP();
	void TrySpin_DIALOG();
	void TrySpin_MINIMAP();
	void TrySpin_PROMPTS();

	bool AltDownJumpSetting = false;
	bool DialogBoxesSetting = false;
	bool MinimapSetting = false;
	bool PromptsSetting = false;

	// The switches in the order of their spinners, buttons 1 to 4.
	enum Switch
	{
		ALT_DOWN_JUMP,
		DIALOG,
		MINIMAP,
		PROMPTS,
		SWITCH_COUNT
	};

private:
	void TrySpin(Switch which);
};
