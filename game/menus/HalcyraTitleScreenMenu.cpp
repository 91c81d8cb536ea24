#include "HalcyraTitleScreenMenu.h"

#include "HalcyraGame.h"
#include "NMenuButton.h"
#include "NMenuMgr.h"

HalcyraTitleScreenMenu::HalcyraTitleScreenMenu(bool mainMenu) : NDefaultTitleScreenMenu(mainMenu) {}

void HalcyraTitleScreenMenu::Handle(EMenuMessage const& message, void* payload)
{
	static const NHashedString newGame("NewGame");
	NDefaultTitleScreenMenu::Handle(message, payload);
	const NMenuButton* selected = ButtonAt(selectedIndex);
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (message.kind != EMenuMessage::Accept || !selected || selected->name != newGame || !game)
		return;
	NMenuMgr::GetInstance()->CloseAll(MenuNavigation_Forward);
	game->StartFirstCampaign();
}
