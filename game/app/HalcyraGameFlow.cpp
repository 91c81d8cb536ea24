#include "HalcyraGame.h"

#include "GroupManager.h"
#include "NEntityFactory.h"
#include "NSerialResource.h"
#include "Player.h"

// Every game start and every return to the title ends the running game, and ending a game
// reloads the autosave onto the player and the group manager: progress in memory always restarts
// from what is on disk.

void HalcyraGame::EndGame(bool saveFirst)
{
	if (saveFirst && player)
	{
		player->CheckpointWith(player->GetHandle(), true);
	}
	NBaseGame::EndGame(saveFirst);
	if (player)
	{
		player->ClearStatsForNewGame();
	}
	ReloadAutosave();
	if (player)
	{
		NEntityFactory::PostBuildEntity(player, NHashedString(), NHandle());
		player->PostApplySerialData();
	}
	if (groupManager)
	{
		NEntityFactory::PostBuildEntity(groupManager, NHashedString(), NHandle());
	}
}

// A missing or refused save file leaves the store empty; the game starts afresh.
void HalcyraGame::ReloadAutosave()
{
	NSerialResource* store = NSerialResource::GetInstance();
	store->Clear();
	NString path;
	if (NSerialResource::GetSaveFilePath(path))
	{
		store->LoadFromDisk(path.GetText());
	}
}

void HalcyraGame::GameDoCheckpoint(NHandle checkpoint, NHandle toucher)
{
	NBaseGame::GameDoCheckpoint(checkpoint, toucher);
	if (Player* touched = Resolve<Player>(static_cast<NRTTIBase*>(checkpoint)))
	{
		touched->CheckpointWith(toucher, false);
	}
}
