/*
 * Continue reads the checkpoint's campaign from the player and opens either a notice or the
 * loading page with it. A new game passes through static callbacks instead: the randomizer choice
 * is opened first, and its answer arrives in OnConfirmedRandoSettings, which counts the campaigns
 * before any progress is cleared. Both ways hand the loading page a file and two flags, the first
 * for a checkpoint and the second for a new game.
 */
#include "HalcyraTitleScreenMenu.h"

#include "CampaignLoadingMenu.h"
#include "CampaignMenu.h"
#include "HalcyraGame.h"
#include "MinimapComponent.h"
#include "MinimapWarningMenu.h"
#include "NLogger.h"
#include "NMenuMgr.h"
#include "NStreamMgr.h"
#include "NewGameProgress.h"
#include "Player.h"
#include "RandomizerComponent.h"
#include "RandomizerMenu.h"

// The ways from the title into a game: the saved one continued, or a new one in the only campaign or
// in the one chosen from the list.

namespace
{
// A randomized save rolled by this algorithm or an older one gets the notice.
constexpr int OLDEST_NOTICED_ALGORITHM = 14;

MinimapWarningMenu* NoticeFor(const char* key, const NString& campaign)
{
	MinimapWarningMenu* notice = new MinimapWarningMenu(NHashedString(key));
	notice->PrepCampaign(campaign, true, false);
	return notice;
}
} // namespace

bool HalcyraTitleScreenMenu::CanContinue()
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (!game || game->DemoMode || !game->player)
		return false;
	// Campaign and map must both be named; a checkpoint with only one of them does not count as a
	// save to continue.
	return game->player->GetCheckpointCampaign(true) != NHashedString() &&
	       game->player->GetCheckpointMap(true) != NHashedString();
}

// A save without minimap data gets the minimap notice even when its randomizer is old too.
void HalcyraTitleScreenMenu::Continue()
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	NMenuMgr* menus = NMenuMgr::GetInstance();
	if (!game)
		return;
	// The title is among the menus closed here, so the rest works through locals and statics and
	// touches none of its members.
	menus->CloseAll(MenuNavigation_Forward);
	game->ResetGame(false);
	game->OnNewGameStart();
	if (!game->player)
		return;
	Player& player = *game->player;
	const MinimapComponent* minimap = player.GetComponent<MinimapComponent>();
	const RandomizerComponent* randomizer = player.GetComponent<RandomizerComponent>();
	// The name behind a hash can be null, so it becomes an empty string before an NString is built
	// from it.
	const char* campaign = player.GetCheckpointCampaign(true).getString();
	const NString file(campaign ? campaign : "");
	// The loading page opens directly only when neither test holds. With minimap data present, a
	// randomizer of version 14 still gets its notice, while version 15 goes straight to loading.
	if (minimap && minimap->savedVersion == 0)
		menus->OpenMenu(NoticeFor("MinimapWarning", file), MenuNavigation_Forward);
	else if (randomizer && randomizer->AlgorithmVersion <= OLDEST_NOTICED_ALGORITHM)
		menus->OpenMenu(NoticeFor("RandomizerWarning", file), MenuNavigation_Forward);
	else
	{
		CampaignLoadingMenu* loading = new CampaignLoadingMenu();
		loading->PrepCampaign(file, true, false);
		menus->OpenMenu(loading, MenuNavigation_Forward);
	}
}

void HalcyraTitleScreenMenu::OnConfirmedNewGame(NGameMenu* menu)
{
	RandomizerMenu* choice = new RandomizerMenu();
	choice->SettingsCallback = OnConfirmedRandoSettings;
	// The menu that asked is handed on, so the randomizer page knows which one it was opened for.
	choice->CallbackMenu = menu;
	NMenuMgr::GetInstance()->OpenMenu(choice, MenuNavigation_Forward);
}

void HalcyraTitleScreenMenu::OnConfirmedRandoSettings(NGameMenu*, bool random, NString const& seed)
{
	NUtilVector<NString> campaigns;
	NStreamMgr::GetInstance()->ListFiles(campaigns, "*.vdd", false);
	// Tested before the progress is cleared, so that a missing campaign does not cost the player
	// the save.
	if (campaigns.count == 0)
	{
		NLogger::Log("New Game: no campaign (*.vdd) is listed in the content; the saved game is kept");
		return;
	}
	NMenuMgr* menus = NMenuMgr::GetInstance();
	if (campaigns.count >= 2)
	{
		menus->OpenMenu(new CampaignMenu(), MenuNavigation_Forward);
		return;
	}
	// True also means that the running game and its player exist, which the unchecked dereference
	// below relies on.
	if (!ClearProgressForNewGame("The title screen"))
		return;
	if (RandomizerComponent* randomizer = HalcyraGame::GetRunningGame()->player->GetComponent<RandomizerComponent>())
		randomizer->Toggle(random, seed);
	// Opened last, after the progress is cleared and the randomizer is set, so the campaign starts
	// with both in place.
	CampaignLoadingMenu* loading = new CampaignLoadingMenu();
	loading->PrepCampaign(campaigns[0], false, true);
	menus->OpenMenu(loading, MenuNavigation_Forward);
}
