/*
 * Hides the frame while a campaign is being started and passes the chosen start on to the game.
 * Whoever opens the page calls PrepCampaign first, because the stored choice is read when the
 * fade-in's end reaches Handle. From there StartCampaign selects the campaign and, for a continued
 * run, moves the player to the quick-save.
 */
#include "CampaignLoadingMenu.h"

#include "DefaultMenuWidgets.h"
#include "FrameQuad.h"
#include "HackMenuCloser.h"
#include "HalcyraGame.h"
#include "HalcyraMenuText.h"
#include "NFont.h"
#include "NLogger.h"
#include "NMenuLabel.h"
#include "NStringMgr.h"
#include "Player.h"
#include "WipeMaterial.h"

CampaignLoadingMenu::CampaignLoadingMenu()
{
	CoverFrame(true);
	AddCentred(*this, new NMenuLabel(), HalcyraMenuText("Loading", "Loading"), 512.0f, 384.0f);
}

CampaignLoadingMenu::~CampaignLoadingMenu()
{
	CoverFrame(false);
}

void CampaignLoadingMenu::CoverFrame(bool covered)
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (!game)
		return;
	if (FrameQuad* wipe = game->featureQuads[HalcyraGame::WIPE_QUAD])
	{
		wipe->visible = covered;
		// The offset is zeroed on covering and uncovering alike, so no earlier shift of the wipe
		// carries over.
		if (WipeMaterial* material = dynamic_cast<WipeMaterial*>(wipe->material))
			material->offset.y = 0.0f;
	}
	if (game->defaultInGameFont)
		game->defaultInGameFont->visible = !covered;
}

void CampaignLoadingMenu::PrepCampaign(NString const& file, bool continueFromCheckpoint, bool startNewGame)
{
	CampaignFile = file;
	ContinueFromCheckpoint = continueFromCheckpoint;
	StartNewGame = startNewGame;
}

void CampaignLoadingMenu::Handle(EMenuMessage const& message, void* payload)
{
	NGameMenu::Handle(message, payload);
	if (message.kind == EMenuMessage::FadeInDone && !started)
	{
		// Set before the start, so that a second fade-in message arriving meanwhile finds it
		// already taken.
		started = true;
		StartCampaign();
	}
}

// Inside the manager's update the page cannot close itself: without a player the closer does it.
void CampaignLoadingMenu::StartCampaign()
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (!game || !game->player)
	{
		NLogger::Log(Text("The loading page has no player to start \"%s\" with; the menus close",
		                  CampaignFile.GetText()));
		HackMenuCloser::Launch();
		return;
	}
	game->OnSelectedCampaign(CampaignFile, ContinueFromCheckpoint, StartNewGame);
	// The campaign has to be selected by now: the quick-save's map is looked up among that
	// campaign's maps.
	if (ContinueFromCheckpoint)
		ContinueFromQuickSave(*game);
}

void CampaignLoadingMenu::ContinueFromQuickSave(HalcyraGame& game)
{
	Player& player = *game.player;
	const char* saved = player.GetCheckpointMap(true).getString();
	// A null map name becomes an empty string, which then goes through the same lookup as a real
	// name.
	const NString map(saved ? saved : "");
	if (!game.HasCampaignMap(map))
	{
		NLogger::Log(Text("The quick-save names the map \"%s\", which this campaign does not have; the game "
		                  "continues at the campaign's entry",
		                  map.GetText()));
		game.EnterCampaignEntry(false);
		return;
	}
	const POINT room = player.GetCheckpointRoom(true);
	// The saved room is entered first, and then the player is put at the checkpoint.
	game.EnterRoomWithEntities(map, room.x, room.y);
	game.PlacePlayerAtCheckpoint(true);
}
