/*
 * Drives four on-page switches from one table. Each row ties together a spinner's name, its texts,
 * the page's copy and the game's field, so the constructor and TrySpin need no code for a
 * particular switch. A left or right message tries all four switches, and the one whose spinner is
 * selected flips its copy, redraws its label and writes the game's field. The direction does not
 * matter, as each switch has two values.
 */
#include "HalcyraGameOptionsMenu.h"

#include <algorithm>
#include <array>

#include "DefaultMenuWidgets.h"
#include "EMenuMessage.h"
#include "HalcyraGame.h"
#include "NMenuButton.h"
#include "NMenuUnderlay.h"
#include "OptionPages.h"

namespace
{
const char* const SECTION = "GameOptions";
constexpr float MIN_PANEL_WIDTH = 960.0f;

struct SwitchRow
{
	const char* name;
	const char* label;
	// Text keys for the two values: the dialog row shows "DB_Black" for true and "DB_BackColor"
	// for false.
	const char* trueKey;
	const char* falseKey;
	float y;
	bool HalcyraGameOptionsMenu::*copy;
	// The preference's field on the game object.
	bool HalcyraGame::*field;
	// Run after the write; null for the switches whose readers look at the field.
	void (*callback)();
};
// The rows must stand in the order of the Switch enum, because TrySpin and SpinnerName index by
// it. A row out of place would make a TrySpin method flip another switch.
const SwitchRow SWITCHES[HalcyraGameOptionsMenu::SWITCH_COUNT] = {
    {"SpinnerButton_ALT_DOWN_JUMP", "AltDownJump", "DJ_Alt", "DJ_Std", 256.0f,
     &HalcyraGameOptionsMenu::AltDownJumpSetting, &HalcyraGame::AltDownJump, nullptr},
    {"SpinnerButton_DIALOG", "DialogBoxes", "DB_Black", "DB_BackColor", 320.0f,
     &HalcyraGameOptionsMenu::DialogBoxesSetting, &HalcyraGame::OpaqueDialogBoxes, nullptr},
    {"SpinnerButton_MINIMAP", "ShowMinimap", "On", "Off", 384.0f, &HalcyraGameOptionsMenu::MinimapSetting,
     &HalcyraGame::ShowMinimap, HalcyraGame::ConfigCallback_Minimap},
    {"SpinnerButton_PROMPTS", "ShowPrompts", "On", "Off", 448.0f, &HalcyraGameOptionsMenu::PromptsSetting,
     &HalcyraGame::ShowInteractPrompts, nullptr},
};

NString RowText(const SwitchRow& row, bool value)
{
	return SwitchText(SECTION, row.label, row.trueKey, row.falseKey, value);
}

const NHashedString& SpinnerName(HalcyraGameOptionsMenu::Switch which)
{
	// Built on the first call and kept, so the names are not hashed again for each message.
	static const std::array<NHashedString, HalcyraGameOptionsMenu::SWITCH_COUNT> names = []
	{
		std::array<NHashedString, HalcyraGameOptionsMenu::SWITCH_COUNT> interned;
		for (int i = 0; i < HalcyraGameOptionsMenu::SWITCH_COUNT; ++i)
			interned[i] = NHashedString(SWITCHES[i].name);
		return interned;
	}();
	return names[which];
}
} // namespace

HalcyraGameOptionsMenu::HalcyraGameOptionsMenu()
{
	// Goes in before the spinners to be button 0, which makes them buttons 1 to 4.
	AddCentred(*this, new NMenuButton(), MenuString("GameOptionsMenu", "Back"), 512.0f, 640.0f);
	cancelHandled = true;
	changesPending = false;
	const HalcyraGame* game = HalcyraGame::GetRunningGame();
	for (int i = 0; i < SWITCH_COUNT; ++i)
	{
		const SwitchRow& row = SWITCHES[i];
		// Copied before the label is built from it, so the text and the copy agree from the start.
		this->*row.copy = game && game->*row.field;
		AddSpinner(*this, RowText(row, this->*row.copy), 512.0f, row.y, SpinnerName((Switch)i));
	}
	const NVec2 margin(PANEL_MARGIN_X, PANEL_MARGIN_Y);
	NMenuUnderlay* spinners = AddPanelsBesideBack(*this, margin);
	// Widens the panel to at least 960: a measured 900 becomes 960, while 1000 stays.
	spinners->SetDimensions(std::max(spinners->width, MIN_PANEL_WIDTH), spinners->height);
}

void HalcyraGameOptionsMenu::Handle(EMenuMessage const& message, void* payload)
{
	NGameMenu::Handle(message, payload);
	if (message.kind == EMenuMessage::NavLeft || message.kind == EMenuMessage::NavRight)
	{
		TrySpin_ALT_DOWN_JUMP();
		TrySpin_DIALOG();
		TrySpin_MINIMAP();
		TrySpin_PROMPTS();
	}
	CloseOnBackOrCancel(*this, message);
}

void HalcyraGameOptionsMenu::TrySpin_ALT_DOWN_JUMP()
{
	TrySpin(ALT_DOWN_JUMP);
}

void HalcyraGameOptionsMenu::TrySpin_DIALOG()
{
	TrySpin(DIALOG);
}

void HalcyraGameOptionsMenu::TrySpin_MINIMAP()
{
	TrySpin(MINIMAP);
}

void HalcyraGameOptionsMenu::TrySpin_PROMPTS()
{
	TrySpin(PROMPTS);
}

void HalcyraGameOptionsMenu::TrySpin(Switch which)
{
	NMenuButton* selected = ButtonAt(selectedIndex);
	// Ends the call for the switches that are not selected, and for sliders of other pages there
	// is no case here.
	if (!selected || selected->name != SpinnerName(which))
		return;
	const SwitchRow& row = SWITCHES[which];
	bool& copy = this->*row.copy;
	// Flips the page's copy, not the game's field, and the field then takes the copy's value.
	// Without a running game only the copy and the label change.
	copy = !copy;
	selected->SetText(RowText(row, copy));
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (!game)
		return;
	game->*row.field = copy;
	// Runs once the field holds the new value, since the callback receives none.
	if (row.callback)
		row.callback();
}
