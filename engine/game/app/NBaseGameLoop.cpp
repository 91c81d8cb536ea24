#include "NBaseGame.h"

// The frame loop's steps and shut-down; the engine's versions come with the frame loop.

bool NBaseGame::isRunning()
{
	return !WantsToQuit;
}

void NBaseGame::upkeep() {}

void NBaseGame::update_engine() {}

void NBaseGame::update_game() {}

void NBaseGame::update_render() {}

void NBaseGame::prerender() {}

void NBaseGame::postrender() {}

void NBaseGame::render() {}

void NBaseGame::DispatchCachedSDLEvents() {}

void NBaseGame::DoStartupThrottling(float&) {}

void NBaseGame::OnStartupThrottlingDisabled() {}

void NBaseGame::DoDebugCameraMovement() {}

void NBaseGame::StageScreenshot()
{
	screenshotStaged = true;
}

void NBaseGame::UnstageScreenshot()
{
	screenshotStaged = false;
}

void NBaseGame::deinit() {}
