#include "HalcyraGame.h"

#include "NDefaultSplashCinematic.h"
#include "NLogger.h"
#include "NStreamMgr.h"
#include "NStringMgr.h"
#include "NSubroutineMgr.h"
#include "Player.h"

// Goes with the title screen: until it lands, the end of the intro splash starts the first listed
// campaign, continuing where the player's continue point is in it. Without any campaign the
// developer console opens instead of a blank screen.

void HalcyraGame::postinit()
{
	NBaseGame::postinit();
	campaignAfterSplash = NSubroutineMgr::GetInstance()->IsSubroutineRunning(NDefaultSplashCinematic::Name());
}

void HalcyraGame::StartCampaignAfterSplash()
{
	if (!campaignAfterSplash || NSubroutineMgr::GetInstance()->IsSubroutineRunning(NDefaultSplashCinematic::Name()))
	{
		return;
	}
	campaignAfterSplash = false;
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
