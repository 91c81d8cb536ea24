#pragma once

#include "NDefaultTitleScreenMenu.h"

// The game's title screen, until its own: the engine's, whose New Game closes every menu and
// starts the first listed campaign (the game's OnNewGameStart answers false, so the engine's New
// Game alone would do nothing here).
class HalcyraTitleScreenMenu : public NDefaultTitleScreenMenu
{
public:
	// True: straight to the main menu (the game's title gives it its meaning).
	explicit HalcyraTitleScreenMenu(bool mainMenu);

	void Handle(EMenuMessage const& message, void* payload) override;
};
