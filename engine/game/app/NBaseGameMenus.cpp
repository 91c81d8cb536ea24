/*
 * Makes the engine's default menus and the intro splash, each call building a new object and
 * keeping no pointer to it, so the caller has to take it over. update_engine, for one, hands the
 * pause menu straight to the menu manager. Most factories only construct; the options menu needs a
 * second call to list its entries.
 */
#include "NBaseGame.h"

#include "NDefaultAboutMenu.h"
#include "NDefaultAudioMenu.h"
#include "NDefaultBindingMenu.h"
#include "NDefaultBrightnessMenu.h"
#include "NDefaultConfirmationMenu.h"
#include "NDefaultControlGroupsMenu.h"
#include "NDefaultControlsTopMenu.h"
#include "NDefaultGameOptionsMenu.h"
#include "NDefaultJoysticksMenu.h"
#include "NDefaultLanguageMenu.h"
#include "NDefaultMouseMenu.h"
#include "NDefaultOptionsMenu.h"
#include "NDefaultPauseMenu.h"
#include "NDefaultTextEntryMenu.h"
#include "NDefaultTitleScreenMenu.h"
#include "NDefaultVideoMenu.h"
#include "NZUPIntroSplashShiny.h"

// Factories of the engine's default menus (those still to come make nothing yet) and of the intro
// splash.

NGameMenu* NBaseGame::GetTitleScreenMenu(bool flag)
{
	return new NDefaultTitleScreenMenu(flag);
}

NGameMenu* NBaseGame::GetPauseMenu()
{
	return new NDefaultPauseMenu();
}

NGameMenu* NBaseGame::GetTopLevelControlsMenu()
{
	return new NDefaultControlsTopMenu();
}

NGameMenu* NBaseGame::GetControlGroupsMenu()
{
	return new NDefaultControlGroupsMenu();
}

NGameMenu* NBaseGame::GetJoysticksMenu()
{
	return new NDefaultJoysticksMenu();
}

NGameMenu* NBaseGame::GetMouseControlsMenu()
{
	return new NDefaultMouseMenu();
}

// Built once complete, so that a derived menu lists its own entries.
NGameMenu* NBaseGame::GetOptionsMenu()
{
	NDefaultOptionsMenu* menu = new NDefaultOptionsMenu();
	// In C++ a virtual call made from the base constructor would not reach a derived class, so
	// this waits until construction is over.
	menu->SetUpButtons();
	return menu;
}

NGameMenu* NBaseGame::GetAboutMenu()
{
	return new NDefaultAboutMenu();
}

NGameMenu* NBaseGame::GetLanguageMenu()
{
	return new NDefaultLanguageMenu();
}

NGameMenu* NBaseGame::GetVideoMenu()
{
	return new NDefaultVideoMenu();
}

NGameMenu* NBaseGame::GetBrightnessMenu()
{
	return new NDefaultBrightnessMenu();
}

NGameMenu* NBaseGame::GetAudioMenu()
{
	return new NDefaultAudioMenu();
}

NGameMenu* NBaseGame::GetGameOptionsMenu()
{
	return new NDefaultGameOptionsMenu();
}

// Returned by its own type and not as NGameMenu, so the caller can set it up without a cast.
NDefaultConfirmationMenu* NBaseGame::GetConfirmationMenu(bool withCancel)
{
	return new NDefaultConfirmationMenu(withCancel);
}

NGameMenu* NBaseGame::GetControlBindingsMenu(NHashedString group, NHashedString control)
{
	return new NDefaultBindingMenu(group, control);
}

NGameMenu* NBaseGame::GetTextEntryMenu(bool withCancel)
{
	return new NDefaultTextEntryMenu(withCancel);
}

// A subroutine and not a menu, so it is not for the menu manager to open.
NSubroutine* NBaseGame::GetSplashCinematic()
{
	return new NZUPIntroSplashShiny();
}
