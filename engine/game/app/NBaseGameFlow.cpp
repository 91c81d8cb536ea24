#include "NBaseGame.h"

#include <SDL.h>

#include "NAudioMgr.h"
#include "NLogger.h"
#include "NMenuMgr.h"
#include "NStreamMgr.h"
#include "NSubroutineMgr.h"
#include "NWindowSub.h"

// Pausing, edit mode, quitting and the game flow; a game adds its own work
// around the engine's versions.

void NBaseGame::CreateSubfolders() {}

void NBaseGame::SetUpAchievements() {}

void NBaseGame::CloseWindow() {}

// Counted: the game goes on when every pause has been taken back.
void NBaseGame::PauseGame(bool pause)
{
	if (pause)
	{
		if (pauseCount == 0)
		{
			OnPauseGame(true);
		}
		++pauseCount;
		return;
	}
	if (pauseCount <= 0)
	{
		return;
	}
	--pauseCount;
	if (pauseCount == 0)
	{
		OnPauseGame(false);
	}
}

void NBaseGame::OnPauseGame(bool paused)
{
	NLogger::LogFileOnly(paused ? "Pausing" : "Unpausing");
	if (!WantsToQuit)
	{
		TryCooperativeLevelChange(false);
	}
}

// Menus and edit mode stop game time; the pause count does not.
bool NBaseGame::GamePaused()
{
	const NMenuMgr* menus = NMenuMgr::Instance;
	return (menus && !menus->Empty()) || editMode;
}

void NBaseGame::ToggleEditMode()
{
	if (!AllowEditMode())
	{
		return;
	}
	NMenuMgr::GetInstance()->CloseAll(MenuNavigation_Back);
	editMode = !editMode;
	PauseGame(editMode);
}

// The frame loop ends at its next test.
void NBaseGame::QuitGame()
{
	NLogger::LogFileOnly("Exiting");
	EndGame(true);
	WantsToQuit = true;
	OnQuit();
	if (window)
	{
		SDL_HideWindow(window->window);
	}
	windowShown = false;
	if (editMode)
	{
		ToggleEditMode();
	}
	FinishSubroutines();
}

void NBaseGame::OnQuit()
{
	if (NAudioMgr* audio = NAudioMgr::Instance)
	{
		audio->StopAllSounds();
		audio->UnloadAllSounds();
	}
}

void NBaseGame::ResetGame(bool flag)
{
	InitGame(flag);
}

void NBaseGame::InitGame(bool flag)
{
	EndGame(flag);
}

// Whatever the flag says, the game's entities go at once.
void NBaseGame::EndGame(bool)
{
	ClearDynamicEntities(false);
}

bool NBaseGame::OnNewGameStart()
{
	ToggleDynamicEntityVisibility(true);
	return true;
}

void NBaseGame::OnTitleScreenOpened(NGameMenu*)
{
	ClearDynamicEntities(false);
	FinishSubroutines();
	ToggleDynamicEntityVisibility(false);
}

// Nothing runs without a manager, so none is made for this.
void NBaseGame::FinishSubroutines()
{
	if (NSubroutineMgr::Instance)
	{
		NSubroutineMgr::Instance->FinishAllSubroutines();
	}
}

void NBaseGame::DumpAllContent()
{
	NLogger::Log("Dumping all content...");
	NStreamMgr::GetInstance()->DumpAllContent();
	NLogger::Log("...done!");
}
