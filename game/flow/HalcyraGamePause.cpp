/*
 * Builds a new pause menu for each request, so its entries match the run at that moment.
 */
#include "HalcyraGame.h"

#include "HalcPauseMenu.h"

NGameMenu* HalcyraGame::GetPauseMenu()
{
	return new HalcPauseMenu();
}
