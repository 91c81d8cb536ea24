#include "NBaseGame.h"

#include <SDL.h>

#include <cstdio>

#include "NCamera.h"
#include "NControlConfig.h"
#include "NGLObjectTechniquePass.h"
#include "NInputHandler.h"
#include "NLogger.h"
#include "NMenuMgr.h"
#include "NUtilMapIter.h"

namespace
{
void PrintRenderStates()
{
	typedef NUtilMap<bool, NHashedString> Names;
	for (NUtilMapIter<Names, NHashedString> state(NGLObjectTechniquePass::DEBUG_RSM); state.isValid(); state.next())
	{
		printf("%s\r\n", state.key().getString());
		for (NUtilMapIter<bool, NHashedString> name(state.value()); name.isValid(); name.next())
		{
			printf("\t%s\r\n", name.key().getString());
		}
	}
	fflush(stdout);
}
} // namespace

void NBaseGame::update_engine()
{
	TickFrameTimes();
	TickStepNums();
	NControlConfig* controls = NControlConfig::GetInstance();
	const bool pausePressed = controls->IsDownEdge(NHashedString("General"), NHashedString("Pause"), 0.5f);
	if (!GamePaused())
	{
		if (pausePressed && !pauseMenuSuppressed)
		{
			NMenuMgr::GetInstance()->OpenMenu(GetPauseMenu(), MenuNavigation_Forward);
		}
	}
	else
	{
		NMenuMgr::GetInstance()->DoInput();
	}
	pauseMenuSuppressed = false;
	RunHotkeys();
	if (controls->IsDownEdge(NHashedString("Utility"), NHashedString("Screenshot"), 0.5f))
	{
		StageScreenshot();
	}
}

void NBaseGame::RunHotkeys()
{
	const NInputHandler& input = *NInputHandler::GetInstance();
	const bool alt = input.IsKeyDown(SDL_SCANCODE_LALT) || input.IsKeyDown(SDL_SCANCODE_RALT);
	if (alt && input.IsKeyDownEdge(SDL_SCANCODE_F4))
	{
		QuitGame();
	}
	if (alt && input.IsKeyDownEdge(SDL_SCANCODE_E))
	{
		ToggleEditMode();
	}
	if (alt && (input.IsKeyDownEdge(SDL_SCANCODE_RETURN) || input.IsKeyDownEdge(SDL_SCANCODE_KP_ENTER)))
	{
		NLogger::LogFileOnly("************************** Alt + Enter **************************");
		ToggleFullscreen();
	}
	if (input.IsKeyDownEdge(SDL_SCANCODE_LGUI) || input.IsKeyDownEdge(SDL_SCANCODE_RGUI))
	{
		NLogger::LogFileOnly("************************** Windows key **************************");
	}
	if (alt && input.IsKeyDownEdge(SDL_SCANCODE_R))
	{
		PrintRenderStates();
	}
}

// A free camera on raw keys: W, S, A, D, Space and left Ctrl move it three units a second, Q
// and E roll it, and the mouse turns it.
void NBaseGame::DoDebugCameraMovement()
{
	NCamera* camera = GetCamera();
	if (GamePaused() || !camera)
	{
		return;
	}
	const NInputHandler& input = *NInputHandler::GetInstance();
	auto axis = [&](SDL_Scancode positive, SDL_Scancode negative)
	{ return (input.IsKeyDown(positive) ? 1.0f : 0.0f) - (input.IsKeyDown(negative) ? 1.0f : 0.0f); };
	const float distance = 3.0f * stepDelta;
	camera->moveForward(axis(SDL_SCANCODE_W, SDL_SCANCODE_S) * distance);
	camera->moveLeft(axis(SDL_SCANCODE_A, SDL_SCANCODE_D) * distance);
	camera->adjustRoll(axis(SDL_SCANCODE_E, SDL_SCANCODE_Q) * 1.5f * stepDelta);
	camera->moveUp(axis(SDL_SCANCODE_SPACE, SDL_SCANCODE_LCTRL) * distance);
	if (engineDelta > 0.0f)
	{
		// The mouse moved over the whole frame; each step takes its share.
		const float share = -0.001f * (stepDelta / engineDelta);
		camera->adjustYaw((float)input.current.mouseDX * share);
		camera->adjustPitch((float)input.current.mouseDY * share);
	}
}
