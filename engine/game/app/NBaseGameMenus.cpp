#include "NBaseGame.h"

#include "NDefaultConfirmationMenu.h"
#include "NDefaultTitleScreenMenu.h"
#include "NZUPIntroSplashShiny.h"

// Factories of the engine's default menus (those still to come make nothing yet) and of the intro
// splash.

NGameMenu* NBaseGame::GetTitleScreenMenu(bool flag)
{
	return new NDefaultTitleScreenMenu(flag);
}

NGameMenu* NBaseGame::GetPauseMenu()
{
	return nullptr;
}

NGameMenu* NBaseGame::GetTopLevelControlsMenu()
{
	return nullptr;
}

NGameMenu* NBaseGame::GetControlGroupsMenu()
{
	return nullptr;
}

NGameMenu* NBaseGame::GetJoysticksMenu()
{
	return nullptr;
}

NGameMenu* NBaseGame::GetMouseControlsMenu()
{
	return nullptr;
}

NGameMenu* NBaseGame::GetOptionsMenu()
{
	return nullptr;
}

NGameMenu* NBaseGame::GetAboutMenu()
{
	return nullptr;
}

NGameMenu* NBaseGame::GetLanguageMenu()
{
	return nullptr;
}

NGameMenu* NBaseGame::GetVideoMenu()
{
	return nullptr;
}

NGameMenu* NBaseGame::GetBrightnessMenu()
{
	return nullptr;
}

NGameMenu* NBaseGame::GetAudioMenu()
{
	return nullptr;
}

NGameMenu* NBaseGame::GetGameOptionsMenu()
{
	return nullptr;
}

NDefaultConfirmationMenu* NBaseGame::GetConfirmationMenu(bool withCancel)
{
	return new NDefaultConfirmationMenu(withCancel);
}

NGameMenu* NBaseGame::GetControlBindingsMenu(NHashedString, NHashedString)
{
	return nullptr;
}

NGameMenu* NBaseGame::GetTextEntryMenu(bool)
{
	return nullptr;
}

NSubroutine* NBaseGame::GetSplashCinematic()
{
	return new NZUPIntroSplashShiny();
}
