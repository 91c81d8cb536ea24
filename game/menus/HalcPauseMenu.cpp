/*
 * Builds the pause menu's rows for the current run and carries out the one accepted. The
 * constructor decides which rows exist and gives each a key as its name; Handle gets the accepted
 * name back and AcceptSelected picks the action by it. Options and the critical path page open on
 * top of this menu, Title asks for confirmation first, and Resume and DebugReset close it.
 */
#include "HalcPauseMenu.h"

#include "DefaultMenuWidgets.h"
#include "DoorTransition.h"
#include "HalcyraGame.h"
#include "HalcyraMenuText.h"
#include "NDefaultPauseMenu.h"
#include "NLogger.h"
#include "NMenuLabel.h"
#include "NMenuMgr.h"
#include "NStringMgr.h"
#include "Player.h"
#include "RandomizerComponent.h"
#include "RandomizerCriticalPathMenu.h"
#include "RunInformation.h"

namespace
{
const char* const SECTION = "PauseMenu";
constexpr float X = 512.0f;
constexpr float ROW = 56.0f;
// Both starts centre the full list on 384: three rows lie at 328, 384 and 440, five run from 272
// to 496.
constexpr float FIRST_ROW = 328.0f;
constexpr float FIRST_RANDOMIZED_ROW = 272.0f;

bool InDemoMode()
{
	const NBaseGame* game = NBaseGame::GetRunningInstance();
	return game && game->DemoMode;
}

// Stops at the first map node whose "Name" matches; a campaign without maps gives false.
bool CampaignHasMap(const HalcyraGame& game, const char* name)
{
	static const NHashedString nameKey("Name");
	for (const NDefFileNode& map : game.campaignMaps)
		if (map.GetKeyValue(nameKey) ^ name)
			return true;
	return false;
}

// Adds the rows one under the other, each to the panel's list.
class Rows
{
public:
	Rows(NGameMenu& menu, float top) : menu(menu), y(top) {}

	void Add(const NString& text, const char* key)
	{
		entries.push(AddCentred(menu, new NMenuButton(), text, X, y, 1.0f, NHashedString(key)));
		y += ROW;
	}

	NUtilVector<NMenuButton*> entries;

private:
	NGameMenu& menu;
	float y;
};
} // namespace

HalcPauseMenu::HalcPauseMenu()
{
	const bool randomized = HasRandomizerElements();
	// The same answer picks the starting height and the extra rows, so the two cannot disagree.
	Rows rows(*this, randomized ? FIRST_RANDOMIZED_ROW : FIRST_ROW);
	rows.Add(MenuString(SECTION, "Resume"), "Resume");
	if (!InDemoMode())
		rows.Add(MenuString(SECTION, "Options"), "Options");
	if (randomized)
	{
		rows.Add(HalcyraMenuText(SECTION, "DebugReset"), "DebugReset");
		rows.Add(HalcyraMenuText(SECTION, "DebugCritPath"), "DebugCritPath");
		AddWidget(*this, new NMenuLabel(), RunInformation::ForRunningGame(), Pin_TopLeft, 32.0f, 32.0f, 0.5f);
	}
	rows.Add(MenuString(SECTION, "Title"), "Title");
	// The panel is sized on the rows alone; the run information label in the corner is not in that
	// list and stays outside it.
	AddEncompassingUnderlay(rows.entries, NVec2(PANEL_MARGIN_X, PANEL_MARGIN_Y));
}

bool HalcPauseMenu::HasRandomizerElements()
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	// A missing game, player or component counts as not randomized.
	const RandomizerComponent* randomizer =
	    game && game->player ? game->player->GetComponent<RandomizerComponent>() : nullptr;
	return randomizer && randomizer->Enabled;
}

void HalcPauseMenu::Handle(EMenuMessage const& message, void* payload)
{
	NGameMenu::Handle(message, payload);
	const NHashedString accepted = AcceptedName(*this, message);
	// An empty name means that this message accepted nothing.
	if (accepted != NHashedString())
		AcceptSelected(accepted);
}

void HalcPauseMenu::AcceptSelected(NHashedString name)
{
	NBaseGame* game = NBaseGame::GetRunningInstance();
	if (!game)
		return;
	NMenuMgr* menus = NMenuMgr::GetInstance();
	// These names are the keys given to the rows in the constructor. A key changed in one place
	// only leaves its row without an action.
	if (name == NHashedString("Resume"))
		RequestClose(MenuNavigation_Back);
	else if (name == NHashedString("Options"))
		menus->OpenMenu(game->GetOptionsMenu(), MenuNavigation_Forward);
	else if (name == NHashedString("Title"))
		NDefaultPauseMenu::AskReset(*this, OnConfirmedReset);
	else if (name == NHashedString("DebugReset"))
	{
		// The player is moved first, and the menu is then asked to close even if the move did not
		// take place.
		DoDebugResetTeleport();
		RequestClose(MenuNavigation_Back);
	}
	else if (name == NHashedString("DebugCritPath"))
		menus->OpenMenu(new RandomizerCriticalPathMenu(), MenuNavigation_Forward);
}

// The engine's return to the title is the game's: the flags passed to FakeContinuity are read by
// the game's title.
void HalcPauseMenu::OnConfirmedReset(NGameMenu* menu)
{
	NDefaultPauseMenu::OnConfirmedReset(menu);
}

void HalcPauseMenu::DoDebugResetTeleport()
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	// A player without a spatialComp cannot be moved either, so nothing is looked up or logged for
	// it.
	if (!game || !game->player || !game->player->spatialComp)
		return;
	if (!CampaignHasMap(*game, RESET_MAP))
	{
		NLogger::Log(Text("The campaign has no map \"%s\" to restart at; the player stays where it is", RESET_MAP));
		return;
	}
	DoorTransition::Arrive(NHashedString(RESET_MAP), POINT{0, 0}, NHashedString(RESET_TARGET), false, false);
}

bool HalcPauseMenu::AllowDemoReset() const
{
	return true;
}

bool HalcPauseMenu::CanFadeBackgroundIn() const
{
	return true;
}

bool HalcPauseMenu::CanFadeBackgroundOut() const
{
	return true;
}
