/*
 * Brings the application up in three stages, each building on what the one before left. preinit
 * readies folders, stream sources, preferences, localisation and display modes without touching a
 * window. init works out the screen size, creates the window, then the subsystems, console, render
 * passes, controls and assets. postinit shows the window, settles the video options on its real
 * size, and starts the game, the splash and the console. A null window ends init early and makes
 * postinit return at once, while startupStopped skips only some of the steps.
 */
#include "NBaseGame.h"

#include <SDL.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "NAtomicFile.h"
#include "NConfigFile.h"
#include "NControlConfig.h"
#include "NDefaultActionCallbacks.h"
#include "NDefaultCreationCallbacks.h"
#include "NDefinitionApplicator.h"
#include "NDisplayModes.h"
#include "NFileHelpers.h"
#include "NInputHandler.h"
#include "NLocMgr.h"
#include "NLogTrace.h"
#include "NLogger.h"
#include "NLogicApplicator.h"
#include "NSerialResource.h"
#include "NStartup.h"
#include "NStreamMgr.h"
#include "NStringMgr.h"
#include "NSubroutineMgr.h"
#include "NWindowSub.h"

void NBaseGame::preinit()
{
	// Whatever is logged before the preference file says whether to log is held until it does.
	loggingDecided = false;
	// Deleted as soon as it is made, so whatever it does happens in its constructor and
	// destructor, before the first trace line.
	NStartup::Instance = new NStartup();
	delete NStartup::Instance;
	LogTrace("preinit");
	timer.init();
	CreateSubfolders();
	RemoveSaveLeftovers();
	SDL_DisplayMode desktop;
	// SDL returns 0 on success. On failure the desktop size keeps its earlier value, which
	// setupWindow and SetAllVideoOptions compare against.
	if (SDL_GetCurrentDisplayMode(0, &desktop) == 0)
	{
		desktopWidth = desktop.w;
		desktopHeight = desktop.h;
	}
	addStreamSources();
	// Comes before LoadPreferences, so that the values in the file have variables to land in.
	registerConfigVars();
	LogTrace("#### Load version info.");
	versionFile.LoadINIFile(GetVersionFileName(), false, false, false);
	LogIdentification();
	LoadPreferences();
	LogTrace("Initializing localization... (CRITICAL)");
	LogTrace("Load table of contents...");
	AddLocLanguages();
	AddLocStringFiles();
	// The critical pass needs the Language preference, so it follows LoadPreferences. The other
	// pass waits for the first command line run and is skipped when start-up has been stopped.
	SetUpLocalisation(true);
	LogTrace("Registering console command callbacks...");
	RegisterConsoleCommands();
	LogTrace("Running command line arguments (first pass)...");
	commandLine(commandLineText, false);
	LogTrace("Get and parse screen modes...");
	GetSortedDisplaySettings(displayModes);
	if (startupStopped)
	{
		return;
	}
	NString::SeedStandardSymbols();
	NDefinitionApplicator::AddCreationCallback(NDefaultCreationCallbacks::DefaultCreation);
	NLogicApplicator::AddActionCallback(NDefaultActionCallbacks::DefaultAction);
	LogTrace("Initializing localization... (NON-CRITICAL)");
	SetUpLocalisation(false);
}

void NBaseGame::RemoveSaveLeftovers()
{
	const char* folders[] = {GetConfigFolderName(), NSerialResource::SAVES_FOLDER, GetScreenshotFolderName(),
	                         GetContentDumpFolderName(), GetLocalizationFolderName()};
	for (const char* subfolder : folders)
	{
		RemoveLeftoversIn(subfolder);
	}
}

// An empty path counts as no folder, and nothing is swept for it.
void NBaseGame::RemoveLeftoversIn(const char* subfolder)
{
	char folder[LOCAL_APP_DATA_PATH_SIZE];
	GetLocalAppDataPath(folder, GetLocalAppDataPathName(), subfolder, false);
	if (folder[0])
	{
		NAtomicFile::RemoveLeftovers(folder);
	}
}

void NBaseGame::LogIdentification()
{
	char identification[VERSION_TEXT_SIZE];
	GetProjectVersionIdentifier(identification);
	LogTrace(identification);
}

// From here on the file decides whether anything is logged: a fresh file is written
// with logging off.
void NBaseGame::LoadPreferences()
{
	LogTrace("Loading config vars from file...");
	char path[LOCAL_APP_DATA_PATH_SIZE];
	const bool havePath = GetConfigFilePath(GetPreferencesFileName(), path);
	// Set before the load so that a value in the file can override it. Without a usable path
	// logging stays off.
	SetDoLogging(false);
	if (havePath)
	{
		PrefsFile.LoadConfigFile(path);
	}
	loggingDecided = true;
	if (NLogger::Instance)
	{
		NLogger::Instance->ReleaseHeldLines(DoLogging());
	}
}

// The default path is set in either pass; a chosen language comes on top of it. With no language
// set only the default remains, and "xxx" in upper or lower case turns on XOutTest instead of
// naming a path.
void NBaseGame::SetUpLocalisation(bool critical)
{
	LogTrace("Set default path...");
	NLocMgr* loc = NLocMgr::GetInstance();
	loc->SetDefaultPath("", critical);
	const char* language = Language.getString();
	if (Language == gNullStr || !language || !language[0])
	{
		return;
	}
	if (strcasecmp(language, "xxx") == 0)
	{
		loc->XOutTest = true;
	}
	else
	{
		loc->SetLocalizedPath(language, critical);
	}
}

// The buffer must hold LOCAL_APP_DATA_PATH_SIZE characters. Callers use the path only when this
// returns true.
bool NBaseGame::GetConfigFilePath(const char* fileName, char* path)
{
	return GetLocalAppDataFilePath(path, GetLocalAppDataPathName(), GetConfigFolderName(), fileName);
}

void NBaseGame::addStreamSources()
{
	LogTrace("addStreamSources");
	char mods[LOCAL_APP_DATA_PATH_SIZE];
	GetLocalAppDataPath(mods, GetLocalAppDataPathName(), GetModsFolderName(), true);
	NStreamMgr* streams = NStreamMgr::GetInstance();
	if (mods[0])
	{
		streams->AddSourceFolder(mods);
	}
	streams->AddSourcePack("Engine.npk");
}

void NBaseGame::setupWindowClass(void*&)
{
	LogTrace("setupWindowClass");
}

void NBaseGame::AddLocLanguages()
{
	LogTrace("AddLocLanguages");
	NINIFile list;
	list.LoadINIFile(GetLanguageListFileName(), false, false, false);
	// Each key and its text under "Prefixes" become one known language; a list without that
	// section adds none.
	const auto* prefixes = list.Entries.find(NHashedString("Prefixes"));
	if (!prefixes)
	{
		return;
	}
	NLocMgr* loc = NLocMgr::GetInstance();
	for (auto* entry = prefixes->entry.value.first(); entry; entry = entry->next())
	{
		loc->AddKnownLanguage(entry->entry.key.getString(), entry->entry.value.GetText());
	}
}

void NBaseGame::AddLocStringFiles()
{
	LogTrace("AddLocStringFiles");
	NLocMgr* loc = NLocMgr::GetInstance();
	for (const char* file : {"Startup.txt", "General.txt", "Input.txt", "EngineControls.txt", "Menus.txt"})
	{
		loc->AddStringFile(file);
	}
}

void NBaseGame::init()
{
	LogTrace("init");
	engineTime = engineDelta = gameTimeTotal = gameDelta = gameTime = renderTime = 0.0f;
	stepDelta = stepAccumulator = interpolationAlpha = frameGameDelta = 0.0f;
	stepCount = 0;
	dialogTimeScale = slowMotion = 1.0f;
	screenshotStaged = false;
	LogTrace("Set current screen res...");
	// Must precede setupWindow, which compares the logical size with the desktop, and
	// initSubSystems, which gives the back buffer size to the renderer.
	SetCurrentScreenRes();
	LogTrace("Date and time logging...");
	ReadHostName();
	LogTrace("Setting up windows...");
	NLogger::LogFileOnly("Window class registering");
	void* windowClass = nullptr;
	setupWindowClass(windowClass);
	setupWindow();
	// Without a window nothing else can start; the frame loop will not run.
	if (!window)
	{
		return;
	}
	LogTrace("RNG seeding");
	srand((unsigned int)time(nullptr));
	LogTrace("Initializing frame time array");
	// Frees the array of an earlier init; after deinit the pointer is null and this does nothing.
	delete[] frameTimes;
	// The trailing parentheses zero the elements, to agree with the sum of 0 set below. A count of
	// -1 becomes 0, an empty array instead of a failed allocation.
	frameTimes = new float[std::max(0, GetNumFrameTimes())]();
	frameTimeIndex = 0;
	frameTimeSum = 0.0f;
	LogTrace("Initializing step num array");
	delete[] stepNums;
	stepNums = new float[std::max(0, GetNumStepNums())]();
	stepNumIndex = 0;
	stepNumSum = 0.0f;
	editMode = false;
	initSubSystems();
	LogTrace("Initialize console...");
	console.Init();
	LogTrace("Load console memory...");
	char memory[LOCAL_APP_DATA_PATH_SIZE];
	if (GetConfigFilePath(GetConsoleMemoryFileName(), memory))
	{
		console.LoadMemory(memory);
	}
	// The default render target changes between the groups of passes, so the order of these calls
	// decides which default is in force as each group is created.
	SetPreHUDDefaultRenderTarget();
	CreateRenderPasses();
	SetFinalDefaultRenderTarget();
	CreateHUDRenderPasses();
	SetActualDefaultRenderTarget();
	CreateFinalRenderPass();
	CreateRenderGroups();
	AssignGroupsToPasses();
	CreateSoundGroups();
	CreateControls();
	// Follows CreateControls, so that the controls exist before the player's bindings for them are
	// read.
	LoadControlBindings();
	PreLoadEngineAssets();
	LoadEngineAssets();
}

void NBaseGame::ReadHostName()
{
	// One byte longer than the size given to gethostname, which may leave a truncated name without
	// a terminator; the last byte ends it.
	char name[257] = {};
	if (gethostname(name, sizeof(name) - 1) != 0)
	{
		name[0] = 0;
		NLogger::Log("The host name could not be read");
	}
	name[sizeof(name) - 1] = 0;
	hostName = name;
}

void NBaseGame::postinit()
{
	LogTrace("postinit");
	// Start-up stopped when no window could be made.
	if (!window)
	{
		return;
	}
	if (!startupStopped)
	{
		if (Fullscreen && !FullscreenWindowed)
		{
			ResetRenderer();
		}
		// LockCursor does nothing until this is set, so it has to come before the forced
		// TryCooperativeLevelChange.
		windowShown = true;
		// Starting values that SDL replaces with the window's real size. If 1280x720 was asked for
		// and the window came out 1280x700, the options store 1280x700.
		int width = backBufferWidth;
		int height = backBufferHeight;
		SDL_ShowWindow(window->window);
		SDL_GetWindowSize(window->window, &width, &height);
		SetAllVideoOptions(width, height, VSync, Fullscreen, FullscreenWindowed, FullscreenWindowedStretch, FXAA,
		                   Tate);
		ResetRenderer();
		// Forced, so the mouse mode is applied and the cursor grabbed under the usual rule.
		TryCooperativeLevelChange(true);
	}
	InitGame(false);
	NInputHandler* input = NInputHandler::GetInstance();
	input->poll(0.0f, HLD_None);
	input->poll(0.0f, HLD_None);
	NControlConfig::GetInstance()->SetDefaultPrimaryDevice();
	gTimer->update();
	// Read before gTimer->init() restarts the clock, or the duration would be lost.
	const float seconds = gTimer->getAbsoluteTime();
	LogTrace("####");
	LogTrace(Text("#### Initialization took %f seconds. Resetting gTimer.", seconds));
	LogTrace("####");
	gTimer->init();
	if (!startupStopped)
	{
		NSubroutineMgr::GetInstance()->RunSubroutine(GetSplashCinematic(), NHashedString(), -1);
	}
	// Toggle would close a console that is already open, hence the isOpen test. Demo mode needs
	// its own permission as well.
	if (!startupStopped && StartInConsole && !console.isOpen && (!DemoMode || AllowConsoleInDemoMode()))
	{
		console.Toggle();
	}
	LogTrace("Running command line arguments (second pass)...");
	// Also runs when start-up was stopped; only a missing window skips it.
	commandLine(commandLineText, true);
}
