#include "NBaseGame.h"

#include <SDL.h>

#include <cstdio>

#include "NControlConfig.h"
#include "NGLObjectTechniquePass.h"
#include "NInputHandler.h"
#include "NLogger.h"
#include "NMenuMgr.h"
#include "NUtilMapIter.h"

namespace
{
// The hotkeys read raw keys: a key's edge is its press in this frame.
bool KeyDown(const NInputHandler& input, SDL_Scancode key)
{
	return input.current.keys[key] != 0;
}

bool KeyEdge(const NInputHandler& input, SDL_Scancode key)
{
	return KeyDown(input, key) && input.previous.keys[key] == 0;
}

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
	const bool alt = KeyDown(input, SDL_SCANCODE_LALT) || KeyDown(input, SDL_SCANCODE_RALT);
	if (alt && KeyEdge(input, SDL_SCANCODE_F4))
	{
		QuitGame();
	}
	if (alt && KeyEdge(input, SDL_SCANCODE_E))
	{
		ToggleEditMode();
	}
	if (KeyEdge(input, SDL_SCANCODE_LGUI) || KeyEdge(input, SDL_SCANCODE_RGUI))
	{
		NLogger::LogFileOnly("************************** Windows key **************************");
	}
	if (alt && KeyEdge(input, SDL_SCANCODE_R))
	{
		PrintRenderStates();
	}
}

void NBaseGame::DoDebugCameraMovement() {}
