#include "HalcyraGame.h"

#include "HalcyraAudioMenu.h"
#include "HalcyraGameOptionsMenu.h"
#include "HalcyraOptionsMenu.h"

// The game's answers to the engine's options factories.

NGameMenu* HalcyraGame::GetOptionsMenu()
{
	// Built once complete, so that the buttons are the game's entries.
	HalcyraOptionsMenu* menu = new HalcyraOptionsMenu();
	menu->SetUpButtons();
	return menu;
}

NGameMenu* HalcyraGame::GetGameOptionsMenu()
{
	return new HalcyraGameOptionsMenu();
}

NGameMenu* HalcyraGame::GetAudioMenu()
{
	return new HalcyraAudioMenu();
}
