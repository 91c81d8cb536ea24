/*
 * Builds a new title screen menu for each request, on its main menu or its press-start screen.
 */
#include "HalcyraGame.h"

#include "HalcyraTitleScreenMenu.h"

NGameMenu* HalcyraGame::GetTitleScreenMenu(bool mainMenu)
{
	return new HalcyraTitleScreenMenu(mainMenu);
}
