/*
 * Checks the path from preference text to the running settings: registration writes the defaults,
 * loading a file overwrites them, and callbacks clamp or convert the values and pass them to the
 * input, audio and language managers. One static application object serves the whole process,
 * because the preference file holds pointers into it. The fixture therefore restores the inputs of
 * the defaults before each test, and clears the registrations and managers after it. A test has to
 * register before it loads. No window or renderer is made, so the video options are checked as
 * plain numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "NAudioMgr.h"
#include "NBaseGame.h"
#include "NConfigFile.h"
#include "NControlConfig.h"
#include "NInputHandler.h"
#include "NLocMgr.h"
#include "NRenderer.h"
#include "NSoundGroup.h"
#include "TempFolder.h"
#include "TestFiles.h"

namespace
{
// An application object whose minimum game rate default the test chooses.
class PrefsGame : public NBaseGame
{
public:
	// Read during registration, so a test sets the field before it calls registerConfigVars.
	float GetDefaultMinGameFPS() override { return minGameFPSDefault; }
	float minGameFPSDefault = 10.0f;
};

// The preference file keeps pointers to the fields it was registered with, so every
// test registers the same object, which lives as long as the file.
class NBaseGamePrefsTest : public testing::Test
{
protected:
	// The object is shared by the tests, so a desktop size or rate that one of them changed must
	// be put back here. The other settings get their defaults again when the test registers.
	void SetUp() override
	{
		NCore::Instance = &Game();
		Game().desktopWidth = 1920;
		Game().desktopHeight = 1080;
		Game().minGameFPSDefault = 10.0f;
	}

	void TearDown() override
	{
		NCore::Instance = nullptr;
		// The preferences are the process's: a later application registers its own.
		NBaseGame::PrefsFile.Clear();
		delete NAudioMgr::Instance;
		delete NLocMgr::Instance;
		NInputHandler::DestroyInstance();
		delete NControlConfig::Instance;
	}

	// A function-local static is built at first use and keeps its address until the process ends,
	// which the registered pointers need.
	static PrefsGame& Game()
	{
		static PrefsGame game;
		return game;
	}

	// Reads a preference file of the given text, as the start-up reads "Config.ini".
	void Load(const std::string& text)
	{
		// The folder belongs to the test, and each call replaces the file of the call before.
		WriteBytes(folder.File("Config.ini"), text);
		NBaseGame::PrefsFile.LoadConfigFile(folder.File("Config.ini").c_str());
	}

	TempFolder folder;
};
} // namespace

TEST_F(NBaseGamePrefsTest, WindowedDefaultIsTheLargestSizeStrictlyInsideTheDesktop)
{
	// Both sides must be smaller than the desktop: 1025 x 769 still takes 1024 x 768, while a
	// desktop of exactly 1024 x 768 drops to 800 x 600. The list ends at 320 x 240, which also
	// serves the unmeasured -1 x -1. Fullscreen takes the desktop size itself.
	struct Case
	{
		int desktopWidth, desktopHeight, width, height, fullscreenWidth, fullscreenHeight;
	};
	// An unmeasured desktop is no size for a window: fullscreen falls back to the window's default.
	const Case cases[] = {{1920, 1080, 1024, 768, 1920, 1080}, {1025, 769, 1024, 768, 1025, 769},
	                      {1024, 768, 800, 600, 1024, 768},    {800, 600, 640, 480, 800, 600},
	                      {640, 480, 320, 240, 640, 480},      {-1, -1, 320, 240, 320, 240}};
	for (const Case& c : cases)
	{
		Game().desktopWidth = c.desktopWidth;
		Game().desktopHeight = c.desktopHeight;
		// Registering again works out the defaults anew from the desktop size just set.
		Game().registerConfigVars();
		EXPECT_EQ(Game().WidthWindowed, c.width) << c.desktopWidth << " x " << c.desktopHeight;
		EXPECT_EQ(Game().HeightWindowed, c.height) << c.desktopWidth << " x " << c.desktopHeight;
		EXPECT_EQ(Game().WidthFullscreen, c.fullscreenWidth) << c.desktopWidth << " x " << c.desktopHeight;
		EXPECT_EQ(Game().HeightFullscreen, c.fullscreenHeight) << c.desktopWidth << " x " << c.desktopHeight;
	}
}

TEST_F(NBaseGamePrefsTest, RegistrationWritesDefaultsAndRunsTheCallbacks)
{
	// Differs from the 10 that SetUp gives, so the 1/20 s limit below can come just from this
	// override.
	Game().minGameFPSDefault = 20.0f;
	Game().registerConfigVars();
	EXPECT_EQ(Game().FOV, 75.0f);
	EXPECT_EQ(Game().MasterVolume, 0.7f);
	EXPECT_EQ(Game().MusicVolume, 0.3f);
	EXPECT_EQ(Game().SoundVolume, 0.7f);
	EXPECT_EQ(Game().PixelSize, 1.0f);
	EXPECT_TRUE(Game().DoLogging());
	EXPECT_EQ(Game().brightnessFactor, 1.0f);
	EXPECT_FLOAT_EQ(Game().maxGameDelta, 1.0f / 20.0f) << "a game's default minimum rate";
	EXPECT_EQ(Game().fixedGameDelta, 0.0f);
	EXPECT_STREQ(Game().ScreenshotFormat.getString(), "png");
	EXPECT_EQ(NInputHandler::GetInstance()->mouseScale, 1.0f);
	EXPECT_EQ(NAudioMgr::GetInstance()->GetMasterVolume(), 0.7f);
	EXPECT_EQ(Game().window, nullptr) << "before start-up the video options only compute";
	EXPECT_EQ(NRenderer::Instance, nullptr);
	// Four frames a second allow a frame of at most 1/4 s, in place of the 1/20 s from
	// registration.
	Load("MinGameFPS: 4\r\n");
	EXPECT_FLOAT_EQ(Game().maxGameDelta, 0.25f) << "the file wins over a game's default";
}

TEST_F(NBaseGamePrefsTest, CallbacksNormaliseWhatTheFileSays)
{
	Game().registerConfigVars();
	struct Case
	{
		const char* line;
		// Lambdas without captures fit a plain function pointer. Each one returns a float, so a
		// single comparison serves all rows, including the integer Tate.
		float (*read)();
		float expected;
	};
	// Tate falls back to 0 outside its range, and PixelSize does not go below 1. A mouse value n
	// of 0 or more gives 1 + n, so 3 becomes 4; a negative one gives 1 / (1 - n), so -5 becomes
	// 1/6. Brightness works the other way round: -1 doubles the factor and 1 halves it. Rates are
	// stored as seconds per frame, 60 as 1/60, and a rate of 0 is kept as 0 without a division.
	const Case cases[] = {
	    {"\r\n[Video]\r\nTate: 5\r\n", [] { return (float)Game().Tate; }, 0.0f},
	    {"\r\n[Video]\r\nTate: -1\r\n", [] { return (float)Game().Tate; }, 0.0f},
	    {"\r\n[Video]\r\nTate: 3\r\n", [] { return (float)Game().Tate; }, 3.0f},
	    {"\r\n[Video]\r\nPixelSize: 0.5\r\n", [] { return Game().PixelSize; }, 1.0f},
	    {"\r\n[Video]\r\nPixelSize: 2.5\r\n", [] { return Game().PixelSize; }, 2.5f},
	    {"\r\n[Video]\r\nBrightness: -1\r\n", [] { return Game().brightnessFactor; }, 2.0f},
	    {"\r\n[Video]\r\nBrightness: 1\r\n", [] { return Game().brightnessFactor; }, 0.5f},
	    {"\r\n[Input]\r\nMouseScalar: -1\r\n", [] { return NInputHandler::GetInstance()->mouseScale; }, 0.5f},
	    {"\r\n[Input]\r\nMouseScalar: 3\r\n", [] { return NInputHandler::GetInstance()->mouseScale; }, 4.0f},
	    {"\r\n[Input]\r\nMouseScalar: -5\r\n", [] { return NInputHandler::GetInstance()->mouseScale; },
	     1.0f / 6.0f},
	    {"FixedGameFPS: 60\r\n", [] { return Game().fixedGameDelta; }, 1.0f / 60.0f},
	    {"FixedGameFPS: 0\r\n", [] { return Game().fixedGameDelta; }, 0.0f},
	    {"FixedEngineFPS: 16\r\n", [] { return Game().fixedEngineDelta; }, 0.0625f},
	    {"MinGameFPS: 0\r\n", [] { return Game().maxGameDelta; }, 0.0f},
	};
	for (const Case& c : cases)
	{
		Load(c.line);
		EXPECT_FLOAT_EQ(c.read(), c.expected) << c.line;
	}
}

TEST_F(NBaseGamePrefsTest, ScreenshotFormatKeepsOnlyKnownFormatsNormalised)
{
	Game().registerConfigVars();
	struct Case
	{
		const char* value;
		const char* expected;
	};
	// Dots and upper case are dropped before the name is compared, and "jpeg" is shortened:
	// ".JPEG" becomes "jpeg" and then "jpg".
	const Case cases[] = {{".JPEG", "jpg"}, {"jpg", "jpg"}, {"B.M.P", "bmp"}, {"Png", "png"},
	                      {"dds", "dds"},   {"tga", "tga"}, {"", ""}};
	for (const Case& c : cases)
	{
		Load(std::string("ScreenshotFormat: ") + c.value + "\r\n");
		EXPECT_STREQ(Game().ScreenshotFormat.getString(), c.expected) << c.value;
	}
}

TEST_F(NBaseGamePrefsTest, LanguageXXXMasksTextsAndOthersChooseALanguage)
{
	Game().registerConfigVars();
	NLocMgr* loc = NLocMgr::GetInstance();
	// The order of the three loads matters. XXX sets the masking flag and leaves the language name
	// empty, French must then clear the flag, and the empty value must take back the language
	// chosen before it.
	Load("Language: XXX\r\n");
	EXPECT_TRUE(loc->XOutTest);
	EXPECT_STREQ(loc->language.GetText(), "");
	Load("Language: French\r\n");
	EXPECT_FALSE(loc->XOutTest);
	EXPECT_STREQ(loc->language.GetText(), "French");
	Load("Language: \r\n");
	EXPECT_FALSE(loc->XOutTest);
	EXPECT_FALSE(loc->languageSet);
}

TEST_F(NBaseGamePrefsTest, AudioPreferencesReachTheEngineSoundGroups)
{
	Game().registerConfigVars();
	// Comes after registration, since the groups take over the volumes that the preferences hold
	// when they are made.
	Game().CreateSoundGroups();
	NAudioMgr* audio = NAudioMgr::GetInstance();
	NSoundGroup* effects = audio->GetSoundGroup(NHashedString("__ZELM_AudioGroup_SFX"));
	NSoundGroup* music = audio->GetSoundGroup(NHashedString("__ZELM_AudioGroup_BGM"));
	ASSERT_NE(effects, nullptr);
	ASSERT_NE(music, nullptr);
	EXPECT_EQ(effects->GetVolume(), 0.7f) << "the groups get their volumes when made";
	EXPECT_EQ(music->GetVolume(), 0.3f);
	// With the groups in place, a load must reach both the manager and the groups. The new volumes
	// differ from each other, so a mix-up of effects and music would show, and they are exact in
	// binary, so they can be compared for equality.
	Load("\r\n[Audio]\r\nMasterVolume: 0.5\r\nSoundVolume: 0.25\r\nMusicVolume: 0.125\r\n"
	     "StreamWriteDelay: 0.5\r\nMultiSynthExclusiveChannels: true\r\n");
	EXPECT_EQ(audio->GetMasterVolume(), 0.5f);
	EXPECT_EQ(effects->GetVolume(), 0.25f);
	EXPECT_EQ(music->GetVolume(), 0.125f);
	EXPECT_EQ(audio->GetSoundVolume(), 0.25f);
	EXPECT_EQ(audio->GetMusicVolume(), 0.125f);
	EXPECT_EQ(audio->GetStreamWriteDelay(), 0.5f);
	EXPECT_TRUE(audio->GetMultiSynthExclusiveChannels());
}

TEST_F(NBaseGamePrefsTest, VideoPreferencesSetTheScreenBeforeAWindowExists)
{
	Game().registerConfigVars();
	// With Fullscreen off, the back buffer takes the windowed size. An FXAA of 9 is cut to the
	// highest level, 4.
	Load("\r\n[Video]\r\nWidthWindowed: 800\r\nHeightWindowed: 600\r\nFullscreen: false\r\nFXAA: 9\r\n");
	EXPECT_EQ(Game().backBufferWidth, 800);
	EXPECT_EQ(Game().backBufferHeight, 600);
	EXPECT_FALSE(Game().Fullscreen);
	EXPECT_EQ(Game().FXAA, 4);
	// Options missing from this text keep their values from the load before, hence the 800 x 600.
	// Tate 1 swaps the logical sides to 600 x 800 and leaves the back buffer as it was.
	Load("\r\n[Video]\r\nTate: 1\r\n");
	EXPECT_EQ(Game().logicalWidth, 600);
	EXPECT_EQ(Game().logicalHeight, 800);
	EXPECT_EQ(Game().backBufferWidth, 800);
	EXPECT_EQ(Game().window, nullptr);
	EXPECT_EQ(NRenderer::Instance, nullptr);
}

TEST_F(NBaseGamePrefsTest, WindowSizesNoWindowCanTakeFallBackToTheDefaults)
{
	Game().registerConfigVars();
	// Zero, a negative size and one of 70000 are all refused. Each falls back to the default
	// worked out from the 1920 x 1080 desktop of SetUp, and the fullscreen height, not named here,
	// keeps its own.
	Load("\r\n[Video]\r\nWidthWindowed: 0\r\nHeightWindowed: 70000\r\nWidthFullscreen: -1920\r\nFullscreen: false\r\n");
	EXPECT_EQ(Game().WidthWindowed, 1024);
	EXPECT_EQ(Game().HeightWindowed, 768);
	EXPECT_EQ(Game().WidthFullscreen, 1920);
	EXPECT_EQ(Game().HeightFullscreen, 1080);
	EXPECT_EQ(Game().backBufferWidth, 1024);
	// A size with no video option after it in the file is checked when the screen is next set,
	// as start-up does before it makes the window.
	Load("\r\n[Video]\r\nWidthWindowed: 99999\r\n");
	Game().SetCurrentScreenRes();
	// The preference itself is corrected as well as the back buffer computed from it.
	EXPECT_EQ(Game().WidthWindowed, 1024);
	EXPECT_EQ(Game().backBufferWidth, 1024);
}
