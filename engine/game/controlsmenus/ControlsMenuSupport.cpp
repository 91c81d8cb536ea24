#include "ControlsMenuSupport.h"

#include "NBaseGame.h"

void ReinitialiseInput()
{
	NBaseGame* game = NBaseGame::GetRunningInstance();
	if (!game)
		return;
	game->InputDeinit();
	game->InputInit();
}
