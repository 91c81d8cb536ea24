/*
 * Starts input, achievements, Steam, the renderer and audio, in that order, on the window that
 * init has already created. The renderer and audio collect warnings as they start, and
 * ShowWarningBox turns them into one message for each. InputInit stands apart so that it can be
 * run again for a new handler. Renderer events arrive through static functions that find the
 * running game and forward to its members.
 */
#include "NBaseGame.h"

#include "NAudioMgr.h"
#include "NColor8.h"
#include "NInputHandler.h"
#include "NLocMgr.h"
#include "NLogTrace.h"
#include "NMessageBox.h"
#include "NPointerList.h"
#include "NRenderer.h"
#include "NSteamworks.h"
#include "NWindowSub.h"

namespace
{
// Passes a missing window on as null, so callers need no test of their own.
SDL_Window* SDLWindowOf(NWindowSub* window)
{
	return window ? window->window : nullptr;
}
} // namespace

void NBaseGame::initSubSystems()
{
	LogTrace("initSubSystems");
	InputInit();
	LogTrace(" -- Init renderer");
	SetUpAchievements();
	NSteamworks::GetInstance()->Init();
	NRenderer* renderer = NRenderer::GetInstance();
	NUtilVector<NHashedString> rendererWarnings;
	bool unused = false;
	renderer->init(SDLWindowOf(window), backBufferWidth, backBufferHeight, VSync, unused, rendererWarnings);
	// The lists hold plain functions, hence the static forwarders. Adding them uniquely keeps a
	// repeated set-up on the same renderer from having one event handled twice.
	ListAddUnique(renderer->preResetCallbacks, &StaticOnPreResetRenderer);
	ListAddUnique(renderer->postResetCallbacks, &StaticOnPostResetRenderer);
	ListAddUnique(renderer->lostDeviceCallbacks, &StaticOnLostDevice);
	if (rendererWarnings.count > 0 && ShowInitWarnings)
	{
		ShowWarningBox(NHashedString("D3DInitWarnings"), rendererWarnings);
	}
	LogTrace("Presenting a blank scene");
	// Start-up goes on even if the renderer did not initialise; only the black frame is left out.
	if (renderer->initialised)
	{
		renderer->Begin();
		renderer->clearColor(NColor8(0, 0, 0, 255));
		renderer->End();
		renderer->Present();
	}
	LogTrace(" -- Init audio");
	NAudioMgr* audio = NAudioMgr::GetInstance();
	NUtilVector<NHashedString> audioWarnings;
	audio->init(SDLWindowOf(window), audioWarnings);
	// The audio preferences are handed over between init and postinit, so they are in place when
	// postinit runs.
	audio->SetMasterVolume(MasterVolume);
	audio->SetStreamLength(StreamLength);
	audio->SetStreamUpdatePercent(StreamUpdatePercent);
	audio->SetStreamWriteDelay(StreamWriteDelay);
	audio->muteWhenUnfocused = MuteWhenUnfocused;
	audio->SetMultiSynthExclusiveChannels(MultiSynthExclusiveChannels);
	audio->SetMusicVolume(MusicVolume);
	audio->SetSoundVolume(SoundVolume);
	audio->postinit();
	if (audioWarnings.count > 0 && ShowInitWarnings)
	{
		ShowWarningBox(NHashedString("DSoundInitWarnings"), audioWarnings);
	}
}

// A handler made again (the controls menus make one to find the devices attached since) takes up
// what the preferences gave the one before.
void NBaseGame::InputInit()
{
	NInputHandler* input = NInputHandler::GetInstance();
	input->mouseScale = NInputHandler::MouseSpeedFactor(MouseScalar);
	LogTrace(" -- Init input");
	input->InitInputDevices(SDLWindowOf(window), platformArg1, false, true, UsePreferredController);
	LogTrace(" -- Update controller state");
	input->UpdateControllerAttachedState();
	LogTrace(" -- Toggle XInput");
	input->toggleXInput(true);
	LogTrace(" -- Select joystick");
	// Done last, once InitInputDevices has set up the devices among which the preferred name is
	// looked for.
	input->SelectJoystickByName(SDLWindowOf(window), Controller.getString());
}

// The box is built from the section's strings of the table "General"; start-up goes on
// once it is dismissed.
void NBaseGame::ShowWarningBox(NHashedString section, const NUtilVector<NHashedString>& warnings)
{
	NLocMgr* loc = NLocMgr::GetInstance();
	const NHashedString table("General");
	// The strings come from General.txt, which preinit must have added by now. Two warnings give
	// the header, a blank line, one line for each warning, a blank line and the footer.
	NString text = loc->GetString(table, section, NHashedString("Header"));
	text += "\n\n";
	for (const NHashedString& warning : warnings)
	{
		text += loc->GetString(table, section, warning);
		text += "\n";
	}
	text += "\n";
	text += loc->GetString(table, section, NHashedString("Footer"));
	NMessageBox::Show(text.GetText(), "Warning", NMessageBoxStyle_Warning);
}

// The renderer calls without an object, so the game is looked up at the time of the event. With no
// running game the event is dropped.
void NBaseGame::StaticOnPreResetRenderer()
{
	if (NBaseGame* game = GetRunningInstance())
	{
		game->OnPreResetRenderer();
	}
}

void NBaseGame::StaticOnPostResetRenderer()
{
	if (NBaseGame* game = GetRunningInstance())
	{
		game->OnPostResetRenderer();
	}
}

void NBaseGame::StaticOnLostDevice()
{
	if (NBaseGame* game = GetRunningInstance())
	{
		game->OnLostDevice();
	}
}

void NBaseGame::OnPreResetRenderer()
{
	LogTrace("#### NBaseGame::OnPreResetRenderer");
}

void NBaseGame::OnPostResetRenderer()
{
	LogTrace("#### NBaseGame::OnPostResetRenderer");
}

void NBaseGame::OnLostDevice()
{
	LogTrace("#### NBaseGame::OnLostDevice");
}
