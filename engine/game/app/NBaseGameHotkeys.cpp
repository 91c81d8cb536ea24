#include "NBaseGame.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "NCamera.h"
#include "NColor8.h"
#include "NControlConfig.h"
#include "NDefaultFont.h"
#include "NGLObjectTechniquePass.h"
#include "NInputHandler.h"
#include "NInputRecorder.h"
#include "NLocMgr.h"
#include "NLogger.h"
#include "NMenuMgr.h"
#include "NUtilMapIter.h"

namespace
{
// A string of the table "General", cut to the buffer.
void CopyLabel(char* buffer, size_t size, const char* key)
{
	const NString text = NLocMgr::GetInstance()->GetString(NHashedString("General"), NHashedString(),
	                                                       NHashedString(key));
	snprintf(buffer, size, "%s", text.GetText());
}

// White text with a black shadow one pixel down and right, at the left margin.
void DrawCaption(NFont* font, const char* text, float y)
{
	const NColor8 white(255, 255, 255, 255);
	font->DrawShadowedText(text, (int)strlen(text), 8.0f, y, 1.0f, 1.0f, white, white, false, 0.0f, 0.0f, 1.0f,
	                       1.0f);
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
	const bool consolePressed = !consoleHotkeyBlocked &&
	                            controls->IsDownEdge(NHashedString("Utility"), NHashedString("OpenConsole"), 0.5f);
	const bool toggle =
	    (consolePressed || (pausePressed && console.isOpen)) && (!DemoMode || AllowConsoleInDemoMode());
	if (toggle)
	{
		console.Toggle();
		// The key that closes the console types its character as well, which a text field beneath
		// the console would take. (Opening, the console skips it itself.)
		if (!console.isOpen)
		{
			cachedTextInput.count = 0;
		}
	}
	else if (!GamePaused())
	{
		if (pausePressed && !pauseMenuSuppressed)
		{
			NMenuMgr::GetInstance()->OpenMenu(GetPauseMenu(), MenuNavigation_Forward);
		}
	}
	else if (!console.isOpen)
	{
		NMenuMgr::GetInstance()->DoInput();
	}
	pauseMenuSuppressed = false;
	RunHotkeys();
	if (controls->IsDownEdge(NHashedString("Utility"), NHashedString("Screenshot"), 0.5f))
	{
		StageScreenshot();
	}
	DrawCaptions();
	if (console.isOpen)
	{
		console.Draw();
	}
}

// The labels are looked up once, so they keep the language they were first shown in.
void NBaseGame::DrawCaptions()
{
	NFont* font = GetDefaultFont();
	if (!font)
	{
		return;
	}
	if (ShowFPS)
	{
		static char label[32];
		static bool labelRead = false;
		static char caption[40];
		if (!labelRead)
		{
			labelRead = true;
			CopyLabel(label, sizeof label, "FPS");
		}
		snprintf(caption, sizeof caption, "%s: %d\n", label, (int)GetAverageFPS());
		DrawCaption(font, caption, 8.0f);
	}
	const int recorder = NInputRecorder::GetInstance()->state;
	if (recorder == 1 || recorder == 2)
	{
		static char labels[2][40];
		static bool labelsRead[2] = {};
		char* label = labels[recorder - 1];
		if (!labelsRead[recorder - 1])
		{
			labelsRead[recorder - 1] = true;
			CopyLabel(label, sizeof labels[0], recorder == 1 ? "RM_Rec" : "RM_Play");
		}
		DrawCaption(font, label, 8.0f + 2.0f * (float)font->lineHeight);
	}
}

void NBaseGame::RunHotkeys()
{
	const NInputHandler& input = *NInputHandler::GetInstance();
	const bool alt = input.IsAltDown();
	if (alt && input.IsKeyDownEdge(SDL_SCANCODE_F4))
	{
		QuitGame();
	}
	if (alt && input.IsKeyDownEdge(SDL_SCANCODE_E))
	{
		ToggleEditMode();
	}
	const bool ctrl = input.IsCtrlDown();
	if (DevMode && ctrl && input.IsKeyDownEdge(SDL_SCANCODE_R))
	{
		NInputRecorder::GetInstance()->ToggleRecording();
	}
	if (DevMode && ctrl && input.IsKeyDownEdge(SDL_SCANCODE_P))
	{
		NInputRecorder::GetInstance()->TogglePlayback();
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
