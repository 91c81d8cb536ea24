#include "NBaseGame.h"

// Window activation, pausing, game flow and the entity lists; the engine's versions
// come with the frame loop, and a game adds its own around them.

void NBaseGame::CreateSubfolders() {}

void NBaseGame::SetUpAchievements() {}

void NBaseGame::ActivateWindow(bool) {}

void NBaseGame::DeactivateWindow() {}

void NBaseGame::CloseWindow() {}

void NBaseGame::PauseGame(bool) {}

void NBaseGame::QuitGame() {}

void NBaseGame::OnQuit() {}

void NBaseGame::ResetGame(bool) {}

void NBaseGame::InitGame(bool) {}

void NBaseGame::EndGame(bool) {}

void NBaseGame::OnNewGameStart() {}

void NBaseGame::OnTitleScreenOpened(NGameMenu*) {}

bool NBaseGame::GamePaused()
{
	return false;
}

void NBaseGame::OnPauseGame(bool) {}

void NBaseGame::ToggleEditMode() {}

void NBaseGame::ClearDynamicEntities(bool) {}

void NBaseGame::ClearDynamicEntitiesOfType(NUtilVector<NHashedString>, bool) {}

void NBaseGame::ClearDynamicEntitiesNotOfType(NUtilVector<NHashedString>, bool) {}

void NBaseGame::ToggleDynamicEntityVisibility(bool) {}

void NBaseGame::ClearPersistentEntities(bool) {}

void NBaseGame::TogglePersistentEntityVisibility(bool) {}
