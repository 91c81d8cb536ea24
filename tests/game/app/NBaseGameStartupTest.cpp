/*
 * Starts an application through the fixture and checks the state that start-up leaves: the log,
 * the window, renderer and audio, the content sources, languages, callbacks and preference file.
 * The user and content files are written first, because start-up reads them; then StartUp is
 * called and the tests look at game and at the engine's singletons. Small helpers return blocks of
 * log lines, which the step-order test joins into one expected list. Two parameterised suites
 * repeat the start-up with different preferences, and the last test starts up on what killed child
 * processes left in the user folder.
 */
#include <SDL.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "NAtomicFile.h"
#include "NAudioMgr.h"
#include "NConfigFile.h"
#include "NControlConfig.h"
#include "NDefaultActionCallbacks.h"
#include "NDefaultCreationCallbacks.h"
#include "NDefinitionApplicator.h"
#include "NInputHandler.h"
#include "NLocMgr.h"
#include "NLogicApplicator.h"
#include "NPointerList.h"
#include "NRenderer.h"
#include "NSerialResource.h"
#include "NSoundGroup.h"
#include "NStreamMgr.h"
#include "NWindowSub.h"
#include "StartupFixture.h"
#include "TestFiles.h"

namespace
{
using StartupGL = StartupFixture;

// A window of a size of its own, and every line logged from the start.
const char* const WindowedConfig = "DoLogging: true\r\n"
                                   "\r\n[Video]\r\n"
                                   "WidthWindowed: 640\r\n"
                                   "HeightWindowed: 480\r\n"
                                   "Fullscreen: false\r\n";

// What applying the video options logs while there is no window to apply them to, once for
// each video preference registered.
std::vector<std::string> VideoOptionsWithoutAWindow(int times)
{
	std::vector<std::string> lines;
	for (int i = 0; i < times; ++i)
	{
		// Four lines a round, so 8 rounds give 32. Once there is a window, resize and SDLDEBUG
		// lines appear between these, which is why the list for postinit is spelled out instead of
		// using this helper.
		lines.insert(lines.end(), {"SetAllVideoOptions() called",
		                           "Setting window style on video options applied. (Pre-reset)",
		                           "Resetting renderer (SetAllVideoOptions())",
		                           "Setting window style on video options applied. (Post-reset)"});
	}
	return lines;
}

// One renderer reset with the device still present: the game's pre-reset hook, the renewal of the
// resources, then the post-reset hook. The order is part of what is tested.
std::vector<std::string> RendererResetLines()
{
	return {"#### NBaseGame::OnPreResetRenderer",
	        "BEGIN NRenderer::TryRenewDynamicResourcesAndFullscreen",
	        "!bDeviceLost, calling RenewDynamicResources",
	        "Finished calling RenewDynamicResources",
	        "END NRenderer::TryRenewDynamicResourcesAndFullscreen",
	        "#### NBaseGame::OnPostResetRenderer"};
}

// Effects compiled from their files: each reads the state file of its one pass.
std::vector<std::string> EffectLoadLines(int effects)
{
	std::vector<std::string> lines;
	for (int i = 0; i < effects; ++i)
	{
		// Three lines for each effect, so EffectLoadLines(6) stands for 18. The leading spaces
		// belong to the logged text and are compared too.
		lines.insert(lines.end(), {"BuildINIFile", "        Build INI file text....", "ParseINIFileText"});
	}
	return lines;
}

// String files of the engine's pack, each read and parsed.
std::vector<std::string> StringFileLoadLines(int files)
{
	std::vector<std::string> lines;
	// Seven lines for each file, so the four files of the non-critical stage give 28. The lines do
	// not name the file, which is why a count is all this needs.
	for (int i = 0; i < files; ++i)
		lines.insert(lines.end(), {"    Default INI Load", "LoadINIFile", "        Allocate buffer....",
		                           "        Parse INI file text....", "ParseINIFileText", "        Delete buffer....",
		                           "    Default string insert"});
	return lines;
}

// Appends the parts in the order given, so that literal lines and helper results can stand side by
// side in one list.
std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts)
{
	std::vector<std::string> lines;
	for (const std::vector<std::string>& part : parts)
		lines.insert(lines.end(), part.begin(), part.end());
	return lines;
}

// The log lines of sizing the window to the back buffer.
std::vector<std::string> ResizeWindowLines()
{
	// The size is the one WindowedConfig sets, so these lines fit only a start-up that used that
	// configuration; change both together.
	return {"Window adjustment (resize)", "SDLDEBUG: Setting window size.", "SDLDEBUG: Setting window size to 640x480."};
}

// Asks Linux's /proc for the path of the running program and cuts it at the last slash, so
// "/a/b/tests" gives "/a/b".
std::string ExecutableFolder()
{
	char path[PATH_MAX + 1] = {};
	const ssize_t length = readlink("/proc/self/exe", path, PATH_MAX);
	// readlink does not terminate what it writes, so the length it returns is used. On failure it
	// returns -1, and the result is an empty string.
	std::string folder(path, length > 0 ? length : 0);
	return folder.substr(0, folder.rfind('/'));
}
} // namespace

TEST_F(StartupGL, LogsEveryStepInOrder)
{
	WriteUserFile("Config/", "Config.ini", WindowedConfig);
	StartUp();
	std::vector<std::string> lines = LogLines();
	// The clock's reading varies from run to run.
	for (std::string& line : lines)
	{
		// The line is recognised by its opening and closing words and rewritten to the fixed text
		// used below, so that the rest of the log can be compared exactly.
		if (line.rfind("#### Initialization took ", 0) == 0 && line.find(" seconds. Resetting gTimer.") != std::string::npos)
			line = "#### Initialization took (seconds). Resetting gTimer.";
	}
	// The same three lines occur four times in the list: once after the window is created and
	// three times from postinit on.
	const std::vector<std::string> resize = ResizeWindowLines();
	// The complete log in order. A start-up step that logs something new needs its line here at
	// the right place, and a change in how many effects or string files are loaded needs a new
	// count in the helper call.
	const std::vector<std::string> expected = Joined({
	    // Held until the preference file turned logging on, then written in their order.
	    {"preinit", "addStreamSources", "registerConfigVars", "SetLocalizedPath"},
	    VideoOptionsWithoutAWindow(8),
	    {"#### Load version info.", "LoadINIFile", "ZELM Base Game (1.00.0000) QELT Game Engine (1.08.0000)",
	     "Loading config vars from file...", "ParseINIFileText"},
	    VideoOptionsWithoutAWindow(1),
	    {"Initializing localization... (CRITICAL)", "Load table of contents...", "AddLocLanguages",
	     "LoadINIFile", "AddLocStringFiles", "Set default path...", "SetDefaultPath"},
	    StringFileLoadLines(1),
	    {"Registering console command callbacks...", "Running command line arguments (first pass)...",
	     "Get and parse screen modes...", "Initializing localization... (NON-CRITICAL)",
	     "Set default path...", "SetDefaultPath"},
	    // "General.txt", "Input.txt", "EngineControls.txt" and "Menus.txt".
	    StringFileLoadLines(4),
	    {"init", "Set current screen res...", "Date and time logging...", "Setting up windows...",
	     "Window class registering", "setupWindowClass", "setupWindow", "Window creation"},
	    resize,
	    {"Window adjustment (center)",
	     "RNG seeding",
	     "Initializing frame time array",
	     "Initializing step num array",
	     "initSubSystems",
	     " -- Init input",
	     "InitInputDevices",
	     "Enumerate joysticks",
	     "EnumJoysticks",
	     " -- Update controller state",
	     " -- Toggle XInput",
	     " -- Select joystick",
	     " -- Init renderer",
	     "setParams",
	     "setDefaultState",
	     "init succeeded",
	     "Presenting a blank scene",
	     " -- Init audio",
	     "Initialize console...",
	     "Load console memory...",
	     "LoadINIFile",
	     "SetPreHUDDefaultRenderTarget",
	     "CreateRenderPasses",
	     "SetFinalDefaultRenderTarget",
	     "CreateHUDRenderPasses",
	     "SetActualDefaultRenderTarget",
	     "CreateFinalRenderPass",
	     "CreateRenderGroups",
	     "AssignGroupsToPasses",
	     "CreateSoundGroups",
	     "CreateControls",
	     "LoadControlBindings",
	     "SetUpDefaultControlBindings",
	     "PreLoadEngineAssets"},
	    // The seven glyph sets share one effect; the fonts share another, then come the console
	    // backdrop's, the two full-screen passes', the pop-up band's and the depth backdrop's.
	    EffectLoadLines(1),
	    {"LoadEngineAssets"},
	    EffectLoadLines(6),
	    {"postinit", "SetAllVideoOptions() called",
	     "Setting window style on video options applied. (Pre-reset)",
	     "SDLDEBUG: Setting fullscreen mode to windowed, maybe?",
	     "Additional ResizeWindow() call for SDL because maybe it needs it?"},
	    resize,
	    // Both resets: the one of the video options and the one after them. The window is
	    // sized again around the first but keeps its place.
	    {"Resetting renderer (SetAllVideoOptions())"},
	    RendererResetLines(),
	    {"Setting window style on video options applied. (Post-reset)"},
	    resize,
	    {"SDLDEBUG: Setting fullscreen mode to windowed, maybe?",
	     "Additional ResizeWindow() call for SDL because maybe it needs it?"},
	    resize,
	    // The pre-HUD quad's material is made anew for the options' FXAA level.
	    EffectLoadLines(1),
	    RendererResetLines(),
	    {"####", "#### Initialization took (seconds). Resetting gTimer.", "####"},
	    // The intro splash's two effects, the flat logo's and the 3D logo's.
	    EffectLoadLines(2),
	    {"Running command line arguments (second pass)..."},
	});
	// Compares whole lists, so an added, lost or moved line fails as surely as a changed one.
	EXPECT_EQ(lines, expected);
}

TEST_F(StartupGL, OpensAShownWindowWithTheRendererAndAudioBehindIt)
{
	// The three volumes differ from each other and from the defaults of 0.7 and 0.3, so a mix-up
	// between them would show. They are powers of two, which a float holds exactly, so they can be
	// compared with plain equality.
	WriteUserFile("Config/", "Config.ini",
	              std::string(WindowedConfig) + "\r\n[Audio]\r\nMasterVolume: 0.5\r\nSoundVolume: 0.25\r\n"
	                                            "MusicVolume: 0.125\r\n");
	StartUp();
	// Fatal on failure, because the next lines read through the pointer.
	ASSERT_NE(game->window, nullptr);
	// The game's window object wraps the SDL window, and it is the inner one that SDL's functions
	// and the renderer's own pointer are checked against.
	SDL_Window* window = game->window->window;
	EXPECT_STREQ(SDL_GetWindowTitle(window), "ZELM Base Game");
	const Uint32 flags = SDL_GetWindowFlags(window);
	EXPECT_TRUE(flags & SDL_WINDOW_SHOWN);
	EXPECT_TRUE(flags & SDL_WINDOW_RESIZABLE);
	EXPECT_TRUE(flags & SDL_WINDOW_OPENGL);
	int width = 0, height = 0;
	SDL_GetWindowSize(window, &width, &height);
	EXPECT_EQ(width, 640);
	EXPECT_EQ(height, 480);
	EXPECT_TRUE(game->windowShown);
	EXPECT_EQ(game->backBufferWidth, 640);
	EXPECT_EQ(game->backBufferHeight, 480);

	NRenderer* renderer = NRenderer::Instance;
	ASSERT_NE(renderer, nullptr);
	EXPECT_TRUE(renderer->initialised);
	EXPECT_EQ(renderer->window, window);
	for (auto* callbacks : {&renderer->preResetCallbacks, &renderer->postResetCallbacks,
	                        &renderer->lostDeviceCallbacks})
		EXPECT_EQ(callbacks->count, 1u) << "each hook is listed once";
	EXPECT_TRUE(ListContains(renderer->preResetCallbacks, &NBaseGame::StaticOnPreResetRenderer));

	NAudioMgr* audio = NAudioMgr::Instance;
	ASSERT_NE(audio, nullptr);
	EXPECT_EQ(audio->GetMasterVolume(), 0.5f);
	EXPECT_EQ(audio->GetSoundVolume(), 0.25f);
	EXPECT_EQ(audio->GetMusicVolume(), 0.125f);
	// The file does not set these two, so they are the defaults that a fresh preference file lists
	// as 0.500000 and 0.250000.
	EXPECT_EQ(audio->GetStreamLength(), 0.5f);
	EXPECT_EQ(audio->GetStreamUpdatePercent(), 0.25f);
	ASSERT_NE(audio->GetSoundGroup(NHashedString("__ZELM_AudioGroup_SFX")), nullptr);
	ASSERT_NE(audio->GetSoundGroup(NHashedString("__ZELM_AudioGroup_BGM")), nullptr);
	// Each group must have taken its volume from the preferences: this one from SoundVolume, the
	// next from MusicVolume.
	EXPECT_EQ(audio->GetSoundGroup(NHashedString("__ZELM_AudioGroup_SFX"))->GetVolume(), 0.25f);
	EXPECT_EQ(audio->GetSoundGroup(NHashedString("__ZELM_AudioGroup_BGM"))->GetVolume(), 0.125f);

	NInputHandler* input = NInputHandler::Instance;
	ASSERT_NE(input, nullptr);
	// The length is given because key states contain zero bytes, at which a plain C string
	// comparison would stop.
	EXPECT_EQ(std::string((const char*)input->current.keys, 256), std::string((const char*)input->previous.keys, 256))
	    << "keys held at start-up do not read as pressed in the first frame";
	EXPECT_EQ(NControlConfig::GetInstance()->primaryDevice, HLD_KeyboardMouse);
	// Initialization ends by resetting the timer, so little time can have passed on it. The bound
	// leaves room for the work that follows the reset.
	EXPECT_LT(gTimer->getAbsoluteTime(), 1.0f) << "the frame loop starts at time zero";
}

TEST_F(StartupGL, ContentComesFromTheExecutableFolderThenModsThenTheEnginePackThenTheGame)
{
	// The same name is put into both the mods folder and the game's content, so the source that
	// answers for it shows which of the two comes first.
	WriteUserFile("Mods/", "probe.txt", "mods");
	WriteContentFile("probe.txt", "game");
	WriteContentFile("only-game.txt", "game");
	StartUp();
	char cwd[PATH_MAX];
	ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
	// Start-up has to leave the working directory at the executable's folder, wherever the tests
	// were launched from.
	EXPECT_EQ(std::string(cwd), ExecutableFolder());
	NStreamMgr* streams = NStreamMgr::Instance;
	EXPECT_EQ(streams->GetNumSources(), 4);
	EXPECT_EQ(streams->FindSource("game_tests", NStreamMgr::SOURCE_CONTENT), 0);
	// Both source 1 and source 3 have this file, and the lower index wins. The file below that
	// only the game has is still found, at 3.
	EXPECT_EQ(streams->FindSource("probe.txt", NStreamMgr::SOURCE_CONTENT), 1);
	EXPECT_EQ(streams->FindSource("Font_Tahoma_8_256.uv", NStreamMgr::SOURCE_CONTENT), 2);
	EXPECT_EQ(streams->FindSource("only-game.txt", NStreamMgr::SOURCE_CONTENT), 3);
}

TEST_F(StartupGL, VersionFileAndLanguageListComeFromContent)
{
	WriteUserFile("Config/", "Config.ini", WindowedConfig);
	// Only the engine's number is given. It is padded to four digits, so 123 is logged as
	// 1.08.0123, where a start without this file logs 1.08.0000; the game's own version keeps its
	// default.
	WriteContentFile("Version.ini", "[Version]\r\nEngineVersion: 123\r\n");
	WriteContentFile("Language List.ini", "[Prefixes]\r\nFrench: Loc/FR/\r\nGerman: Loc/DE/\r\n");
	StartUp();
	const std::vector<std::string> lines = LogLines();
	EXPECT_NE(std::find(lines.begin(), lines.end(), "ZELM Base Game (1.00.0000) QELT Game Engine (1.08.0123)"),
	          lines.end());
	NLocMgr* loc = NLocMgr::Instance;
	ASSERT_NE(loc, nullptr);
	EXPECT_EQ(loc->knownLanguages.count, 2u);
	EXPECT_STREQ(loc->knownLanguages[NHashedString("German")].prefix.GetText(), "Loc/DE/");
	NUtilVector<NString> files;
	loc->GetTableOfContents(files);
	// Fatal on a mismatch, since the loop would otherwise compare against names past the end of
	// expected.
	ASSERT_EQ(files.count, 5u);
	// The order matters: the first file is loaded in the critical stage of localization, the other
	// four in the later one.
	const char* expected[] = {"Startup.txt", "General.txt", "Input.txt", "EngineControls.txt", "Menus.txt"};
	for (unsigned int i = 0; i < files.count; ++i)
		EXPECT_STREQ(files[i].GetText(), expected[i]);
}

namespace
{
// One preference value and what should come of it: language is written to the file, while xOut and
// chosen are the expected results. The name becomes part of the test's name, so it must be unique
// and made of letters, digits or underscores.
struct LanguageCase
{
	const char* name;
	const char* language;
	bool xOut;
	const char* chosen;
};

// GoogleTest finds this overload by the argument's type when it prints a parameter. Without it the
// struct would be shown as raw bytes, including pointer values that change between runs.
void PrintTo(const LanguageCase& c, std::ostream* out)
{
	*out << '"' << c.language << '"';
}

// One start-up per process: each case runs as a test of its own.
class LanguageStartupGL : public StartupFixture, public testing::WithParamInterface<LanguageCase>
{
};
} // namespace

TEST_P(LanguageStartupGL, LanguageXXXMasksTextsInsteadOfChoosingALanguage)
{
	const LanguageCase& c = GetParam();
	// The empty case writes the key with no value after it, and shows that an empty language alone
	// does not switch the masking on.
	WriteUserFile("Config/", "Config.ini", std::string("Language: ") + c.language + "\r\n");
	StartUp();
	NLocMgr* loc = NLocMgr::Instance;
	ASSERT_NE(loc, nullptr);
	// The mask applies to XXX in capitals or mixed case, and language then stays empty; an
	// ordinary name is stored as given.
	EXPECT_EQ(loc->XOutTest, c.xOut);
	EXPECT_STREQ(loc->language.GetText(), c.chosen);
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageStartupGL,
                         testing::Values(LanguageCase{"Capitals", "XXX", true, ""},
                                         LanguageCase{"MixedCase", "xXx", true, ""},
                                         LanguageCase{"French", "French", false, "French"},
                                         LanguageCase{"None", "", false, ""}),
                         [](const testing::TestParamInfo<LanguageCase>& info) { return info.param.name; });

namespace
{
// A game whose content has a damaged pack (a directory past the end of its 16 bytes), added as every
// source is, before the preference file says whether to log.
class DamagedPackGame : public StartupGame
{
public:
	// The base class runs first, so the damaged pack comes after the regular sources. The file
	// must already be in the content folder, so the test writes it before calling StartUp.
	void addStreamSources() override
	{
		StartupGame::addStreamSources();
		NStreamMgr::GetInstance()->AddSourcePack((contentFolder + "/Damaged.vpk").c_str());
	}
};

// The flag is used twice: it is the value written to the preference file, and it decides where the
// refusal is expected.
struct HeldLineCase
{
	const char* name;
	bool logging;
};

class HeldLinesGL : public StartupFixture, public testing::WithParamInterface<HeldLineCase>
{
};
} // namespace

// The refusal waits for the preferences: then it is logged with both copies, or, with logging off,
// printed to standard error alone; the start-up's traces go only where the log goes.
TEST_P(HeldLinesGL, ARefusalMadeBeforeThePreferencesAreReadIsLoggedOrPrintedOnceTheyAre)
{
	const HeldLineCase& c = GetParam();
	WriteUserFile("Config/", "Config.ini",
	              std::string("DoLogging: ") + (c.logging ? "true" : "false") + "\r\n");
	// The length is passed because the data contains zero bytes; built from the literal alone, the
	// string would end after its first five.
	WriteContentFile("Damaged.vpk", std::string(".npk\x02\0\0\0\xe8\x03\0\0\0\x01\0\0", 16));
	const std::string refusal =
	    "NPackFile: refused \"" + content.File("Damaged.vpk") + "\": directory does not fit the file";
	// Capturing begins before start-up, since the refusal may be printed at any point during it,
	// and both streams are taken because the setting decides which one gets the line.
	testing::internal::CaptureStdout();
	testing::internal::CaptureStderr();
	StartUp(new DamagedPackGame());
	const std::string printed = testing::internal::GetCapturedStdout();
	const std::string errors = testing::internal::GetCapturedStderr();
	// With logging on, the refusal is in the log and on standard output but not on standard error;
	// with logging off, it is on standard error alone. The trace of addStreamSources follows the
	// log and must not reach standard error in either case.
	EXPECT_EQ(LogHas(refusal), c.logging);
	EXPECT_EQ(printed.find(refusal) != std::string::npos, c.logging) << printed;
	EXPECT_EQ(errors.find(refusal) != std::string::npos, !c.logging) << errors;
	EXPECT_EQ(errors.find("addStreamSources"), std::string::npos) << errors;
	EXPECT_EQ(LogHas("addStreamSources"), c.logging);
}

INSTANTIATE_TEST_SUITE_P(Logging, HeldLinesGL,
                         testing::Values(HeldLineCase{"On", true}, HeldLineCase{"Off", false}),
                         [](const testing::TestParamInfo<HeldLineCase>& info) { return info.param.name; });

TEST_F(StartupGL, RegistersTheEngineCallbacksAndSymbols)
{
	// Callbacks a test registered without starting an application are not the engine's.
	NDefinitionApplicator::CreationCallbacks.clear();
	// Both lists are emptied before start-up, so element 0 below is the first callback that
	// start-up itself added.
	NLogicApplicator::ActionCallbacks.clear();
	StartUp();
	ASSERT_GE(NDefinitionApplicator::CreationCallbacks.count, 1u);
	EXPECT_EQ(NDefinitionApplicator::CreationCallbacks[0], &NDefaultCreationCallbacks::DefaultCreation);
	ASSERT_GE(NLogicApplicator::ActionCallbacks.count, 1u);
	EXPECT_EQ(NLogicApplicator::ActionCallbacks[0], &NDefaultActionCallbacks::DefaultAction);
	// An exact count, so a symbol added to or removed from those registered at start-up has to be
	// matched here.
	EXPECT_EQ(NString::Symbols.count, 49u);
}

TEST_F(StartupGL, AnEmptyCommandLineReachesNeitherPass)
{
	StartupGame* startup = new StartupGame();
	char empty[] = "";
	// Set before StartUp, because both passes over the command line belong to start-up. The array
	// outlives that call.
	startup->commandLineText = empty;
	StartUp(startup);
	EXPECT_EQ(startup->commandLinePasses, 0);
}

// A fresh preference file turns logging off, and the lines held until it was read go nowhere.
TEST_F(StartupGL, WithoutAPreferenceFileNothingIsLogged)
{
	StartUp();
	EXPECT_EQ(LogLines(), std::vector<std::string>());
	EXPECT_FALSE(game->DoLogging());
}

TEST_F(StartupGL, AFreshPreferenceFileHoldsEveryEngineVariableWithLoggingOff)
{
	StartUp();
	// The sizes follow the desktop: the test command's X screen is 1920 x 1080.
	ASSERT_EQ(game->desktopWidth, 1920);
	// Fatal like the width above it: on another screen size the text below would differ for a
	// reason that has nothing to do with the preferences.
	ASSERT_EQ(game->desktopHeight, 1080);
	// The whole file is compared, so names, order, sections and number formats are all fixed here.
	// Variables without a section come first, and a new preference needs its line at the place
	// where it is saved.
	EXPECT_EQ(ReadBytes(UserFolder() + "Config/Config.ini"),
	          "ShowInitialSetup: true\r\n"
	          "Language: \r\n"
	          "QuickStart: false\r\n"
	          "StartInConsole: false\r\n"
	          "ShowInitWarnings: true\r\n"
	          "FixedEngineFPS: 0.000000\r\n"
	          "FixedGameFPS: 0.000000\r\n"
	          "MinGameFPS: 10.000000\r\n"
	          "FOV: 75.000000\r\n"
	          "ShowFPS: false\r\n"
	          "DemoMode: false\r\n"
	          "DemoModeHLD: 2\r\n"
	          "ScreenshotNumber: 0\r\n"
	          "ScreenshotFormat: png\r\n"
	          "DeadlockCheckTime: 10.000000\r\n"
	          "DevMode: false\r\n"
	          "DoLogging: false\r\n"
	          "OpaqueDialogBoxes: false\r\n"
	          "\r\n[Video]\r\n"
	          "WidthWindowed: 1024\r\n"
	          "HeightWindowed: 768\r\n"
	          "WidthFullscreen: 1920\r\n"
	          "HeightFullscreen: 1080\r\n"
	          "Fullscreen: true\r\n"
	          "FullscreenWindowed: true\r\n"
	          "FullscreenWindowedStretch: true\r\n"
	          "FXAA: 0\r\n"
	          "VSync: true\r\n"
	          "DelayPresentation: false\r\n"
	          "Brightness: 0.000000\r\n"
	          "Tate: 0\r\n"
	          "FixedAspectRatio: 0.000000\r\n"
	          "PixelSize: 1.000000\r\n"
	          "BackgroundColor: 0.000000, 0.000000, 0.000000, 1.000000\r\n"
	          "\r\n[Audio]\r\n"
	          "MasterVolume: 0.700000\r\n"
	          "MusicVolume: 0.300000\r\n"
	          "SoundVolume: 0.700000\r\n"
	          "StreamLength: 0.500000\r\n"
	          "StreamUpdatePercent: 0.250000\r\n"
	          "StreamWriteDelay: 0.050000\r\n"
	          "MuteWhenUnfocused: false\r\n"
	          "MultiSynthExclusiveChannels: false\r\n"
	          "\r\n[Input]\r\n"
	          "MouseScalar: 0.000000\r\n"
	          "LockCursor: false\r\n"
	          "Controller: \r\n"
	          "UsePreferredController: true\r\n");
}

namespace
{
// Saves the preferences and a save file of a quarter megabyte over and over, each round a newer
// field of view, until it is killed; never returns.
[[noreturn]] void SaveUntilKilled(const std::string& user, int first)
{
	// Everything used here is local to the child process, which shares only the files on disk with
	// the test.
	NConfigFile prefs;
	float fov = 0.0f;
	// The variable is registered by address, so assigning fov is enough to change what the next
	// save writes.
	prefs.RegisterConfigVariable(NHashedString(), NHashedString("FOV"), &fov, 0.0f);
	NDefFileNode node;
	// 1 << 18 is 262144 characters. A save of that size takes long enough for a kill to have a
	// fair chance of landing inside it.
	node.AddChild().Pairs.insert(NString(std::string(1 << 18, 'x').c_str()), NHashedString("Filler"));
	NSerialResource store;
	for (int round = first;; ++round)
	{
		// Values rise by one each round from the start given: the first writer begins at 1000, the
		// thirtieth at 30000. None of them can be mistaken for the default of 75.
		fov = (float)round;
		prefs.SaveConfigFile((user + "Config/Config.ini").c_str());
		store.SetSerialData(7, node);
		store.SaveToDisk((user + "Saves/autosave.nsd").c_str());
	}
}

// The names in the folder that a killed writer's new files have.
std::vector<std::string> Leftovers(const std::string& folder)
{
	std::vector<std::string> names;
	for (const std::string& name : FolderNames(folder))
	{
		// Filled in by IsLeftoverName and not used here; only the verdict on the name counts.
		long pid = 0;
		if (NAtomicFile::IsLeftoverName(name.c_str(), pid))
			names.push_back(name);
	}
	return names;
}
} // namespace

// Writers really killed in the middle of their saves leave their new files; the next start deletes
// them and reads the last file that was committed whole.
TEST_F(StartupGL, ThirtySavesKilledMidWayLeaveNoNewFileAndTheNewestWholeFileIsRead)
{
	const std::string user = UserFolder();
	// The writers save before any application has started, so the folders are made here. If one
	// exists already, mkdir fails and leaves it as it is.
	for (const char* folder : {"Config", "Saves"})
		mkdir((user + folder).c_str(), 0777);
	srand(85);
	for (int kill = 0; kill < 30; ++kill)
	{
		// The children are forked before StartUp is called, so none of them carries a copy of a
		// started game.
		const pid_t child = fork();
		ASSERT_GE(child, 0);
		// The child does not come back from this call, so it cannot run the rest of the test
		// alongside its parent.
		if (child == 0)
			SaveUntilKilled(user, 1000 * (kill + 1));
		// Waits from 5 ms to just under 25 ms, so that the kills fall at different points of the
		// saves; a remainder of 12000, for instance, gives 17 ms.
		usleep(5000 + rand() % 20000);
		// The global scope is named because the loop's own variable hides the function.
		ASSERT_EQ(::kill(child, SIGKILL), 0);
		int status = 0;
		// Collects the child and makes sure it is gone before the next writer starts or the
		// folders are read.
		ASSERT_EQ(waitpid(child, &status, 0), child);
		// A writer that had ended in another way, such as by a crash of its own, would not count
		// as cut short.
		ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
	}
	// Taken before start-up, while the files are still there. With none at all, finding the
	// folders tidy afterwards would prove nothing.
	const size_t leftovers = Leftovers(user + "Config/").size() + Leftovers(user + "Saves/").size();
	ASSERT_GT(leftovers, 0u) << "some kill landed in the middle of a save";
	// Must begin like a complete preference file, even though a writer may have been killed while
	// replacing it.
	const std::string newest = ReadBytes(user + "Config/Config.ini");
	ASSERT_EQ(newest.rfind("FOV: ", 0), 0u) << newest;

	// Keeps the field of view that was read and turns logging on, so that the message about the
	// deleted files can be looked for. The writers save no section, so the added line has none
	// either.
	WriteUserFile("Config/", "Config.ini", newest + "DoLogging: true\r\n");
	StartUp();
	EXPECT_EQ(Leftovers(user + "Config/"), std::vector<std::string>());
	EXPECT_EQ(Leftovers(user + "Saves/"), std::vector<std::string>());
	// Skips the five characters of "FOV: " and stops at the line's end, so "FOV: 30002.000000"
	// gives 30002.
	EXPECT_EQ(game->FOV, strtof(newest.c_str() + 5, nullptr));
	// No writer saves less than 1000, so a start-up that had fallen back to the default would fail
	// here.
	EXPECT_GE(game->FOV, 1000.0f);
	NSerialResource store;
	store.LoadFromDisk((user + "Saves/autosave.nsd").c_str());
	// The key is the one the writers used, and the node they stored has a single child.
	EXPECT_EQ(store.GetSerialData(7).Children.count, 1u) << "the save file reads whole";
	bool logged = false;
	// Only the fixed middle of the message is matched, since the number and the folder around it
	// vary.
	for (const std::string& line : LogLines())
		logged = logged || line.find(" new files of saves cut short were deleted from ") != std::string::npos;
	EXPECT_TRUE(logged);
}
