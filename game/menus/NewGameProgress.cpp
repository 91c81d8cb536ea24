#include "NewGameProgress.h"

#include "HalcyraGame.h"
#include "NLogger.h"
#include "NSerialResource.h"
#include "NStringMgr.h"
#include "Player.h"

bool ClearProgressForNewGame(const char* page)
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (!game || !game->player)
	{
		NLogger::Log(Text("%s: no player to start a new game with; the page closes", page));
		return false;
	}
	NSerialResource* store = NSerialResource::GetInstance();
	NString path;
	// Without the per-user folder nothing is deleted, least of all a file of that name here.
	if (NSerialResource::GetSaveFilePath(path))
		store->ClearAndDelete(path.GetText());
	else
		store->Clear();
	game->OnNewGameStart();
	game->player->ClearStatsForNewGame();
	return true;
}
