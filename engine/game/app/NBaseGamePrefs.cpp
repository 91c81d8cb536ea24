/*
 * Ties the preferences to the game's fields and brings changed values into effect.
 * registerConfigVars gives PrefsFile the address and default of each preference and, where a
 * change needs more than the stored value, a callback. The callbacks are called without an object,
 * so they work through GetInstance and do nothing while there is no game; they correct the value
 * where needed and pass it on to the video, camera, audio, input or language side.
 * CreateSoundGroups has to run before the group volumes can take hold.
 */
#include "NBaseGame.h"

#include <strings.h>

#include <cmath>

#include "NAudioMgr.h"
#include "NCamera.h"
#include "NConfigFile.h"
#include "NInputHandler.h"
#include "NLangMgr.h"
#include "NLocMgr.h"
#include "NLogTrace.h"
#include "NSoundGroup.h"
#include "NWindowSub.h"

// The defaults are read as this runs, so desktopWidth and desktopHeight must be set before it, and
// the game must outlive the file's use of the field addresses given here. The names are the keys
// of the preferences: renaming one would part it from a value saved under the old name.
void NBaseGame::registerConfigVars()
{
	LogTrace("registerConfigVars");
	int windowedWidth = 0;
	int windowedHeight = 0;
	GetDefaultWindowSize(false, windowedWidth, windowedHeight);

	NConfigFile& prefs = PrefsFile;
	// General preferences belong to no section; those further down name theirs.
	const NHashedString none = gNullStr;
	prefs.RegisterConfigVariable(none, NHashedString("ShowInitialSetup"), &ShowInitialSetup, true, nullptr);
	prefs.RegisterConfigVariable(none, NHashedString("Language"), &Language, NHashedString(""),
	                             ConfigCallback_Language);
	prefs.RegisterConfigVariable(none, NHashedString("QuickStart"), &QuickStart, false, nullptr);
	prefs.RegisterConfigVariable(none, NHashedString("StartInConsole"), &StartInConsole, false, nullptr);
	prefs.RegisterConfigVariable(none, NHashedString("ShowInitWarnings"), &ShowInitWarnings, true, nullptr);
	// Rates are kept in frames per second; ConfigCallback_FPS turns them into the seconds that
	// upkeep and SplitGameDelta use.
	prefs.RegisterConfigVariable(none, NHashedString("FixedEngineFPS"), &FixedEngineFPS, GetDefaultFixedEngineFPS(),
	                             ConfigCallback_FPS);
	prefs.RegisterConfigVariable(none, NHashedString("FixedGameFPS"), &FixedGameFPS, GetDefaultFixedGameFPS(),
	                             ConfigCallback_FPS);
	prefs.RegisterConfigVariable(none, NHashedString("MinGameFPS"), &MinGameFPS, GetDefaultMinGameFPS(),
	                             ConfigCallback_FPS);
	prefs.RegisterConfigVariable(none, NHashedString("FOV"), &FOV, GetDefaultCameraFOV(), ConfigCallback_FOV);
	prefs.RegisterConfigVariable(none, NHashedString("ShowFPS"), &ShowFPS, false, nullptr);
	prefs.RegisterConfigVariable(none, NHashedString("DemoMode"), &DemoMode, false, nullptr);
	prefs.RegisterConfigVariable(none, NHashedString("DemoModeHLD"), &DemoModeHLD, 2, nullptr);
	prefs.RegisterConfigVariable(none, NHashedString("ScreenshotNumber"), &ScreenshotNumber, 0, nullptr);
	prefs.RegisterConfigVariable(none, NHashedString("ScreenshotFormat"), &ScreenshotFormat, NHashedString("png"),
	                             ConfigCallback_ScreenshotFormat);
	prefs.RegisterConfigVariable(none, NHashedString("DeadlockCheckTime"), &DeadlockCheckTime, 10.0f, nullptr);
	prefs.RegisterConfigVariable(none, NHashedString("DevMode"), &DevMode, false, nullptr);
	prefs.RegisterConfigVariable(none, NHashedString("DoLogging"), &DoLoggingPref, true, ConfigCallback_Logging);
	prefs.RegisterConfigVariable(none, NHashedString("OpaqueDialogBoxes"), &OpaqueDialogBoxes, false, nullptr);

	const NHashedString video("Video");
	prefs.RegisterConfigVariable(video, NHashedString("WidthWindowed"), &WidthWindowed, windowedWidth, nullptr);
	prefs.RegisterConfigVariable(video, NHashedString("HeightWindowed"), &HeightWindowed, windowedHeight, nullptr);
	prefs.RegisterConfigVariable(video, NHashedString("WidthFullscreen"), &WidthFullscreen, desktopWidth, nullptr);
	prefs.RegisterConfigVariable(video, NHashedString("HeightFullscreen"), &HeightFullscreen, desktopHeight,
	                             nullptr);
	prefs.RegisterConfigVariable(video, NHashedString("Fullscreen"), &Fullscreen, true, ConfigCallback_Video);
	prefs.RegisterConfigVariable(video, NHashedString("FullscreenWindowed"), &FullscreenWindowed, true,
	                             ConfigCallback_Video);
	prefs.RegisterConfigVariable(video, NHashedString("FullscreenWindowedStretch"), &FullscreenWindowedStretch, true,
	                             ConfigCallback_Video);
	prefs.RegisterConfigVariable(video, NHashedString("FXAA"), &FXAA, 0, ConfigCallback_Video);
	prefs.RegisterConfigVariable(video, NHashedString("VSync"), &VSync, true, ConfigCallback_Video);
	prefs.RegisterConfigVariable(video, NHashedString("DelayPresentation"), &DelayPresentation, false, nullptr);
	prefs.RegisterConfigVariable(video, NHashedString("Brightness"), &Brightness, 0.0f, ConfigCallback_Brightness);
	prefs.RegisterConfigVariable(video, NHashedString("Tate"), &Tate, 0, ConfigCallback_Tate);
	prefs.RegisterConfigVariable(video, NHashedString("FixedAspectRatio"), &FixedAspectRatio,
	                             GetDefaultFixedAspectRatio(), ConfigCallback_FixedAspectRatio);
	prefs.RegisterConfigVariable(video, NHashedString("PixelSize"), &PixelSize, GetDefaultPixelRatio(),
	                             ConfigCallback_PixelRatio);
	prefs.RegisterConfigVariable(video, NHashedString("BackgroundColor"), &BackgroundColor,
	                             NVec4(0.0f, 0.0f, 0.0f, 1.0f), nullptr);

	const NHashedString audio("Audio");
	prefs.RegisterConfigVariable(audio, NHashedString("MasterVolume"), &MasterVolume, GetDefaultMasterVolume(),
	                             ConfigCallback_Audio);
	prefs.RegisterConfigVariable(audio, NHashedString("MusicVolume"), &MusicVolume, GetDefaultBGMVolume(),
	                             ConfigCallback_Audio);
	prefs.RegisterConfigVariable(audio, NHashedString("SoundVolume"), &SoundVolume, GetDefaultSFXVolume(),
	                             ConfigCallback_Audio);
	prefs.RegisterConfigVariable(audio, NHashedString("StreamLength"), &StreamLength, 0.5f, nullptr);
	prefs.RegisterConfigVariable(audio, NHashedString("StreamUpdatePercent"), &StreamUpdatePercent, 0.25f, nullptr);
	prefs.RegisterConfigVariable(audio, NHashedString("StreamWriteDelay"), &StreamWriteDelay, 0.05f,
	                             ConfigCallback_Audio);
	prefs.RegisterConfigVariable(audio, NHashedString("MuteWhenUnfocused"), &MuteWhenUnfocused, false, nullptr);
	prefs.RegisterConfigVariable(audio, NHashedString("MultiSynthExclusiveChannels"), &MultiSynthExclusiveChannels,
	                             false, ConfigCallback_Audio);

	const NHashedString input("Input");
	prefs.RegisterConfigVariable(input, NHashedString("MouseScalar"), &MouseScalar, 0.0f, ConfigCallback_MouseScalar);
	prefs.RegisterConfigVariable(input, NHashedString("LockCursor"), &LockCursorPref, false, ConfigCallback_LockCursor);
	prefs.RegisterConfigVariable(input, NHashedString("Controller"), &Controller, NHashedString(""), nullptr);
	prefs.RegisterConfigVariable(input, NHashedString("UsePreferredController"), &UsePreferredController, true,
	                             nullptr);

	// Sliders refer to a variable by section and name, so this follows the registrations. The
	// numbers are the step and the two ends: brightness goes from -1 to 1 by 0.05, which makes 40
	// steps.
	prefs.InstrumentForSlider(video, NHashedString("Brightness"), 0.05f, -1.0f, 1.0f);
	prefs.InstrumentForSlider(audio, NHashedString("MasterVolume"), 0.05f, 0.0f, 1.0f);
	prefs.InstrumentForSlider(audio, NHashedString("MusicVolume"), 0.05f, 0.0f, 1.0f);
	prefs.InstrumentForSlider(audio, NHashedString("SoundVolume"), 0.05f, 0.0f, 1.0f);
	prefs.InstrumentForSlider(input, NHashedString("MouseScalar"), 0.25f, -5.0f, 5.0f);
}

void NBaseGame::CreateSoundGroups()
{
	LogTrace("CreateSoundGroups");
	NAudioMgr* audio = NAudioMgr::GetInstance();
	audio->CreateSoundGroup(GetAudioGroupSFX());
	audio->CreateSoundGroup(GetAudioGroupBGM());
	// Volumes set before the groups existed could not reach them, so they are applied once more
	// now.
	ConfigCallback_Audio();
}

void NBaseGame::ConfigCallback_Language()
{
	NBaseGame* game = GetInstance();
	if (!game)
	{
		return;
	}
	const char* language = game->Language.getString();
	// The language "xxx", in upper or lower case, has no path of its own and turns XOutTest on
	// instead. The null check comes first because strcasecmp needs a string.
	const bool xOut = language && strcasecmp(language, "xxx") == 0;
	NLocMgr* loc = NLocMgr::GetInstance();
	loc->SetLocalizedPath(xOut || !language ? "" : language, false);
	loc->XOutTest = xOut;
	// Prompts that cached a text of the old language build it again.
	if (NLangMgr::Instance)
	{
		NLangMgr::Instance->InvalidateAll();
	}
}

void NBaseGame::ConfigCallback_FPS()
{
	NBaseGame* game = GetInstance();
	if (!game)
	{
		return;
	}
	// 60 a second becomes about 0.0167 s. Zero or less becomes 0, which the loop takes as switched
	// off: measured time for the engine, one step of the frame's own length for the game, and no
	// cap on a long frame.
	auto step = [](float rate) { return rate > 0.0f ? 1.0f / rate : 0.0f; };
	game->fixedEngineDelta = step(game->FixedEngineFPS);
	game->fixedGameDelta = step(game->FixedGameFPS);
	// The lowest rate is the longest frame: 20 a second lets one frame move the game by at most
	// 0.05 s before scaling.
	game->maxGameDelta = step(game->MinGameFPS);
}

// Without a camera the value just stays in the field. OnSetFOV comes last so that it finds the
// camera already changed.
void NBaseGame::ConfigCallback_FOV()
{
	NBaseGame* game = GetInstance();
	NCamera* camera = game ? game->GetCamera() : nullptr;
	if (camera)
	{
		camera->setFOV(game->FOV);
		game->OnSetFOV();
	}
}

void NBaseGame::ConfigCallback_ScreenshotFormat()
{
	NBaseGame* game = GetInstance();
	if (!game)
	{
		return;
	}
	// Accepts loose spellings: ".JPEG" is stripped and lowered to "jpeg", which the table turns
	// into "jpg".
	const NString format = NString(game->ScreenshotFormat).GetStrippedNonalphanumeric().GetLower();
	const char* const known[][2] = {{"bmp", "bmp"}, {"jpg", "jpg"}, {"jpeg", "jpg"}, {"png", "png"}, {"dds", "dds"}};
	for (const auto& entry : known)
	{
		if (format == entry[0])
		{
			// Only a match writes the preference back; a name outside the table stays as it is.
			game->ScreenshotFormat = NHashedString(entry[1]);
			return;
		}
	}
}

void NBaseGame::ConfigCallback_Logging() {}

void NBaseGame::ConfigCallback_Video()
{
	if (NBaseGame* game = GetInstance())
	{
		game->ApplyAllVideoOptions();
	}
}

void NBaseGame::ConfigCallback_FixedAspectRatio()
{
	ConfigCallback_Video();
}

void NBaseGame::ConfigCallback_Tate()
{
	NBaseGame* game = GetInstance();
	if (!game)
	{
		return;
	}
	// Out of range falls back to 0 and is not clamped to the nearer end: both -1 and 4 give 0.
	// This has to precede the applying, which would otherwise work with the bad value.
	if (game->Tate < 0 || game->Tate > 3)
	{
		game->Tate = 0;
	}
	game->ApplyAllVideoOptions();
}

void NBaseGame::ConfigCallback_PixelRatio()
{
	NBaseGame* game = GetInstance();
	if (!game)
	{
		return;
	}
	// Anything under 1 is raised to 1 in the preference itself, before it is applied.
	if (game->PixelSize < 1.0f)
	{
		game->PixelSize = 1.0f;
	}
	game->ApplyAllVideoOptions();
}

void NBaseGame::ConfigCallback_Brightness()
{
	if (NBaseGame* game = GetInstance())
	{
		// A higher preference gives a smaller factor: 1 gives 0.5, 0 gives 1 and -1 gives 2.
		game->brightnessFactor = std::pow(2.0f, -game->Brightness);
	}
}

// Serves several audio preferences and CreateSoundGroups alike, so it passes on all the values,
// whichever of them has changed.
void NBaseGame::ConfigCallback_Audio()
{
	NBaseGame* game = GetInstance();
	if (!game)
	{
		return;
	}
	NAudioMgr* audio = NAudioMgr::GetInstance();
	audio->SetMasterVolume(game->MasterVolume);
	// Before CreateSoundGroups has run the groups may not be found; the volume is then left for
	// its closing call.
	if (NSoundGroup* effects = audio->GetSoundGroup(game->GetAudioGroupSFX()))
	{
		effects->SetVolume(game->SoundVolume);
	}
	if (NSoundGroup* music = audio->GetSoundGroup(game->GetAudioGroupBGM()))
	{
		music->SetVolume(game->MusicVolume);
	}
	audio->SetMultiSynthExclusiveChannels(game->MultiSynthExclusiveChannels);
	audio->SetStreamWriteDelay(game->StreamWriteDelay);
	audio->SetMusicVolume(game->MusicVolume);
	audio->SetSoundVolume(game->SoundVolume);
}

void NBaseGame::ConfigCallback_MouseScalar()
{
	NBaseGame* game = GetInstance();
	if (!game)
	{
		return;
	}
	// The preference is a slider position from -5 to 5, not a factor; MouseSpeedFactor makes the
	// scale the input handler works with.
	NInputHandler::GetInstance()->mouseScale = NInputHandler::MouseSpeedFactor(game->MouseScalar);
}

void NBaseGame::ConfigCallback_LockCursor()
{
	NBaseGame* game = GetInstance();
	if (!game || !game->window)
	{
		return;
	}
	// Releasing is done at once, but the cursor is grabbed only while the window is shown, so a
	// hidden window does not take the mouse.
	if (!game->LockCursorPref)
	{
		game->GrabCursor(false);
	}
	else if (game->windowShown)
	{
		game->GrabCursor(true);
	}
}
