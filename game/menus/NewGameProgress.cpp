/*
 * Clears the saved progress before resetting the game and the player; the order of the checks lets
 * a caller use the player after a true result.
 */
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
	NSerialResource::GetInstance()->ClearAndDeleteSaveFile();
	game->OnNewGameStart();
	game->player->ClearStatsForNewGame();
	return true;
}
