/*
 * Ties membership of the game's notification list to each object's lifetime.
 */
#include "NResolutionSensitive.h"

#include "NBaseGame.h"
#include "NPointerList.h"

NResolutionSensitive::NResolutionSensitive()
{
	if (NBaseGame* game = RunningGame())
	{
		ListAddUnique(game->resolutionSensitives, this);
	}
}

NResolutionSensitive::~NResolutionSensitive()
{
	if (NBaseGame* game = RunningGame())
	{
		// SetCurrentScreenRes calls through the pointers in this list, so an entry left behind
		// would dangle.
		ListRemoveFirst(game->resolutionSensitives, this);
	}
}

NBaseGame* NResolutionSensitive::RunningGame()
{
	return NBaseGame::GetRunningInstance();
}

int NResolutionSensitive::LogicalScreenWidth()
{
	NBaseGame* game = RunningGame();
	return game ? game->logicalWidth : 0;
}

int NResolutionSensitive::LogicalScreenHeight()
{
	NBaseGame* game = RunningGame();
	return game ? game->logicalHeight : 0;
}
