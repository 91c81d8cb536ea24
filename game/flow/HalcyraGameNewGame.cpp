#include "HalcyraGame.h"

#include "HalcyraTitleScreenMenu.h"
#include "NLogger.h"
#include "NStreamMgr.h"
#include "Player.h"

// A new game from the title screen: until the game's own campaign list exists, the first listed
// campaign, continuing where the player's continue point is in it. Without any campaign the
// developer console opens instead of a blank screen.

NGameMenu* HalcyraGame::GetTitleScreenMenu(bool mainMenu)
{
	return new HalcyraTitleScreenMenu(mainMenu);
}

void HalcyraGame::StartFirstCampaign()
{
	NUtilVector<NString> campaigns;
	NStreamMgr::GetInstance()->ListFiles(campaigns, "*.vdd", false);
	if (campaigns.count == 0)
	{
		NLogger::Log("No campaign (*.vdd) is listed in the content; the console opens instead");
		if (!console.isOpen)
			console.Toggle();
		return;
	}
	StartListedCampaign(campaigns[0]);
}

void HalcyraGame::StartListedCampaign(NString const& path)
{
	OnTitleScreenOpened(nullptr);
	OnNewGameStart();
	const bool continuing = player && player->GetCheckpointCampaign(true) == NHashedString(path.GetText());
	if (!continuing)
	{
		OnSelectedCampaign(path, false, true);
		return;
	}
	OnSelectedCampaign(path, true, false);
	const POINT room = player->GetCheckpointRoom(true);
	const char* map = player->GetCheckpointMap(true).getString();
	EnterRoomWithEntities(NString(map ? map : ""), room.x, room.y);
	PlacePlayerAtCheckpoint(true);
}
