/*
 * Checks the preference file from its first writing to its rewriting at shut-down, and how its
 * values replace the game's defaults. FRESH_CONFIG is the exact text a first start must write, and
 * the shut-down test builds its own expectation from it by swapping single entries, so a new
 * preference has to be entered in one place only. SLIDERS holds the step and range of each slider,
 * which the first test compares with what the game registered. The tests change values through the
 * static PrefsFile, whose variables are the game's own fields.
 */
#include <gtest/gtest.h>

#include <string>

#include "HalcyraGame.h"
#include "HalcyraGameFixture.h"
#include "NConfigFile.h"
#include "TestFiles.h"

namespace
{
// The engine's fresh file with the game's variables where they land: after the engine's in its
// sections, the game's own sections after those, in the order they are first registered.
const char* const FRESH_CONFIG = "ShowInitialSetup: true\r\n"
                                 "Language: \r\n"
                                 "QuickStart: false\r\n"
                                 "StartInConsole: false\r\n"
                                 "ShowInitWarnings: true\r\n"
                                 "FixedEngineFPS: 0.000000\r\n"
                                 "FixedGameFPS: 0.000000\r\n"
                                 "MinGameFPS: 10.000000\r\n"
                                 "FOV: 30.000000\r\n"
                                 "ShowFPS: false\r\n"
                                 "DemoMode: false\r\n"
                                 "DemoModeHLD: 2\r\n"
                                 "ScreenshotNumber: 0\r\n"
                                 "ScreenshotFormat: png\r\n"
                                 "DeadlockCheckTime: 10.000000\r\n"
                                 "DevMode: false\r\n"
                                 "DoLogging: false\r\n"
                                 "OpaqueDialogBoxes: false\r\n"
                                 "ShowInteractPrompts: true\r\n"
                                 "ShowMinimap: true\r\n"
                                 "TransitionSpeed: 1.000000\r\n"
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
                                 "BloomDown: 0.025000\r\n"
                                 "BloomUp: 0.025000\r\n"
                                 "CRTSim: true\r\n"
                                 "Anaglyph3D: false\r\n"
                                 "\r\n[Audio]\r\n"
                                 "MasterVolume: 0.700000\r\n"
                                 "MusicVolume: 0.400000\r\n"
                                 "SoundVolume: 0.700000\r\n"
                                 "StreamLength: 0.500000\r\n"
                                 "StreamUpdatePercent: 0.250000\r\n"
                                 "StreamWriteDelay: 0.050000\r\n"
                                 "MuteWhenUnfocused: false\r\n"
                                 "MultiSynthExclusiveChannels: false\r\n"
                                 "Reverb: true\r\n"
                                 "\r\n[Input]\r\n"
                                 "MouseScalar: 0.000000\r\n"
                                 "LockCursor: false\r\n"
                                 "Controller: \r\n"
                                 "UsePreferredController: true\r\n"
                                 "AltDownJump: false\r\n"
                                 "\r\n[CRT]\r\n"
                                 "PixelAspectRatio: 1.142857\r\n"
                                 "Overscan: 1.000000\r\n"
                                 "Sharp: 0.800000\r\n"
                                 "Pers: 0.700000\r\n"
                                 "PersColor: 1.000000, 0.750000, 0.600000, 0.000000\r\n"
                                 "Bleed: 0.500000\r\n"
                                 "Dim: 0.500000\r\n"
                                 "Sat: 1.350000\r\n"
                                 "Bloom: 0.250000\r\n"
                                 "BloomPower: 2.000000\r\n"
                                 "Refl: 0.300000\r\n"
                                 "Barrel: -0.115000\r\n"
                                 "ScanBright: 0.450000\r\n"
                                 "ScanOpacity: 1.000000\r\n"
                                 "NTSC: 0.500000\r\n"
                                 "NTSCBlend: 0.350000\r\n"
                                 "NTSCLUTBlend: 1.000000\r\n"
                                 "\r\n[Anaglyph]\r\n"
                                 "Desaturation: 0.875000\r\n"
                                 "Brightness: 0.500000\r\n"
                                 "RedTint: 0.000000\r\n"
                                 "BlueTint: -0.250000\r\n"
                                 "BackgroundDimming: 1.000000\r\n"
                                 "EyeSwap: false\r\n"
                                 "\r\n[NTSC]\r\n"
                                 "Tint: 5.183186\r\n"
                                 "IScalar: 1.750000\r\n"
                                 "QScalar: 1.000000\r\n"
                                 "\r\n[Lighting]\r\n"
                                 "ShowBorder: true\r\n"
                                 "BorderBrightness: 0.060000\r\n"
                                 "DiffuseLight: 0.500000\r\n"
                                 "SpecularLight: 0.350000\r\n"
                                 "SpecularPower: 50.000000\r\n"
                                 "FresnelLight: 1.000000\r\n"
                                 "LightPosX: 5.000000\r\n"
                                 "LightPosY: -10.000000\r\n"
                                 "\r\n[Reverb]\r\n"
                                 "HighDelay: 200.000000\r\n"
                                 "LowDelay: 40.000000\r\n"
                                 "DryMix: 1.000000\r\n"
                                 "WetMix: 0.200000\r\n"
                                 "AttenSpeed: 5.000000\r\n";

// Changes the first match only, so the search text must be long enough to be unique: "Brightness:
// " alone occurs in [Video] before it does in [Anaglyph]. A text that is not found fails the test
// and comes back unchanged, since replace would throw on that position.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
	const size_t at = text.find(from);
	EXPECT_NE(at, std::string::npos) << from;
	return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The step and range expected for one slider. "Sharp", for example, has a step of 0.08 over 0 to
// 4, which makes 50 steps from end to end.
struct SliderCase
{
	// Null for a variable that stands before the first section header, as "FOV" does.
	const char* section;
	const char* key;
	float step, minimum, maximum;
};

// Every slider the game gives, FOV's on the engine's variable among them.
const SliderCase SLIDERS[] = {
    {"CRT", "PixelAspectRatio", 0.02f, 0.5f, 2.0f},   {"CRT", "Overscan", 0.02f, 0.8f, 2.0f},
    {"CRT", "Sharp", 0.08f, 0.0f, 4.0f},              {"CRT", "Pers", 0.02f, 0.0f, 1.0f},
    {"CRT", "Bleed", 0.04f, 0.0f, 2.0f},              {"CRT", "Dim", 0.04f, 0.0f, 2.0f},
    {"CRT", "Sat", 0.08f, 0.0f, 4.0f},                {"CRT", "Bloom", 0.04f, 0.0f, 2.0f},
    {"CRT", "BloomPower", 0.08f, 0.5f, 4.0f},         {"CRT", "Refl", 0.04f, 0.0f, 2.0f},
    {"CRT", "Barrel", 0.04f, -0.5f, 2.0f},            {"CRT", "ScanBright", 0.02f, 0.0f, 1.0f},
    {"CRT", "ScanOpacity", 0.04f, 0.0f, 2.0f},        {"CRT", "NTSC", 0.02f, 0.0f, 1.0f},
    {"CRT", "NTSCBlend", 0.02f, 0.0f, 1.0f},          {"CRT", "NTSCLUTBlend", 0.02f, 0.0f, 1.0f},
    {"Anaglyph", "Desaturation", 0.02f, 0.0f, 1.0f},  {"Anaglyph", "Brightness", 0.02f, 0.0f, 1.0f},
    {"Anaglyph", "RedTint", 0.02f, -1.0f, 1.0f},      {"Anaglyph", "BlueTint", 0.02f, -1.0f, 1.0f},
    {"Anaglyph", "BackgroundDimming", 0.02f, 0.0f, 1.0f}, {nullptr, "FOV", 2.0f, 0.05f, 60.0f},
    {"NTSC", "Tint", 0.12f, 0.0f, 6.2831855f},        {"NTSC", "IScalar", 0.08f, 0.25f, 4.0f},
    {"NTSC", "QScalar", 0.08f, 0.25f, 4.0f},          {"Lighting", "BorderBrightness", 0.04f, 0.0f, 2.0f},
    {"Lighting", "DiffuseLight", 0.04f, 0.0f, 2.0f},  {"Lighting", "SpecularLight", 0.1f, 0.0f, 5.0f},
    {"Lighting", "SpecularPower", 4.0f, 5.0f, 200.0f}, {"Lighting", "FresnelLight", 0.2f, 0.0f, 10.0f},
    {"Lighting", "LightPosX", 0.8f, -20.0f, 20.0f},   {"Lighting", "LightPosY", 0.8f, -20.0f, 20.0f},
};

// The preference file knows the part before the first header by gNullStr, so a null name is turned
// into that.
NHashedString Section(const char* name)
{
	return name ? NHashedString(name) : gNullStr;
}
} // namespace

using HalcyraPrefsGL = HalcyraGameFixture;

TEST_F(HalcyraPrefsGL, AFirstStartWritesEveryPreferenceWithItsDefault)
{
	// StartGame is not used here, because it writes a "Config.ini" and this would no longer be a
	// first start.
	halcyra = new HalcyraGame();
	StartUp(halcyra);
	// The whole text is compared, so the order of the entries, the line endings and the number of
	// decimals count as well. The file must already be there after start-up, before any shut-down.
	EXPECT_EQ(ReadBytes(QuintarraFolder() + "Config/Config.ini"), FRESH_CONFIG);
	EXPECT_TRUE(halcyra->CRTSim);
	EXPECT_FALSE(halcyra->Anaglyph3D);
	// For this reason it has no line in FRESH_CONFIG and no row in SLIDERS.
	EXPECT_EQ(halcyra->iceBlendRate, 1.5f) << "set among the preferences, but not one";
	for (const SliderCase& c : SLIDERS)
	{
		// Zeroed for each slider. The steps in the table are all above zero, so a call that fills
		// in nothing fails here and cannot pass on the numbers of the slider before.
		float step = 0, minimum = 0, maximum = 0, defaultValue = 0, current = 0;
		// The default and the current value are fetched only because the call hands them out too;
		// the text comparison above has covered the defaults.
		NBaseGame::PrefsFile.GetInstrumented(Section(c.section), NHashedString(c.key), step, minimum, maximum,
		                                     defaultValue, current);
		// The floats are compared exactly, so the table has to hold the very values the game
		// registers, not rounded ones.
		EXPECT_EQ(step, c.step) << c.key;
		EXPECT_EQ(minimum, c.minimum) << c.key;
		EXPECT_EQ(maximum, c.maximum) << c.key;
	}
}

// What the console and the menus change is written back at shut-down, and only that changes.
TEST_F(HalcyraPrefsGL, ChangedPreferencesAreSavedAtShutDown)
{
	// Starts without a file again, so that what is saved later can be worked out from
	// FRESH_CONFIG.
	halcyra = new HalcyraGame();
	StartUp(halcyra);
	NConfigFile& prefs = NBaseGame::PrefsFile;
	// SetVariableValue takes text, as the console would give it, and returns whether it was
	// accepted. The field bound to the variable changes at once, as the check of Sat below shows.
	ASSERT_TRUE(prefs.SetVariableValue(NHashedString("CRT"), NHashedString("Sat"), "2.5"));
	ASSERT_TRUE(prefs.SetVariableValue(NHashedString("Reverb"), NHashedString("WetMix"), "0.5"));
	ASSERT_TRUE(prefs.SetVariableValue(gNullStr, NHashedString("TransitionSpeed"), "2"));
	// Only this one variable is set, yet two lines of the saved file change, because the two
	// display modes exclude each other.
	ASSERT_TRUE(prefs.SetVariableValue(NHashedString("Video"), NHashedString("Anaglyph3D"), "true"));
	EXPECT_EQ(halcyra->Sat, 2.5f);
	EXPECT_FALSE(halcyra->CRTSim) << "Anaglyph3D on turns CRTSim off";
	// The file is read only after deinit and the deletion, when the saving is over.
	halcyra->deinit();
	delete halcyra;
	// The base fixture holds its own pointer to the same game. Both are cleared, so that nothing
	// uses or deletes the game a second time.
	game = halcyra = nullptr;
	// Floats are written with six decimals, so the "2.5" set above is expected as "2.500000".
	std::string expected = Replaced(FRESH_CONFIG, "Sat: 1.350000", "Sat: 2.500000");
	expected = Replaced(expected, "WetMix: 0.200000", "WetMix: 0.500000");
	expected = Replaced(expected, "TransitionSpeed: 1.000000", "TransitionSpeed: 2.000000");
	// The two entries are neighbours in [Video], so one replacement covers both, and it also
	// checks that they still stand next to each other.
	expected = Replaced(expected, "CRTSim: true\r\nAnaglyph3D: false", "CRTSim: false\r\nAnaglyph3D: true");
	// The test never sets this one: it is true in the file of a first start and false once that
	// run has shut down.
	expected = Replaced(expected, "ShowInitialSetup: true", "ShowInitialSetup: false");
	EXPECT_EQ(ReadBytes(QuintarraFolder() + "Config/Config.ini"), expected);
}

TEST_F(HalcyraPrefsGL, TheFileReplacesTheDefaultsAndSwitchingCRTSimBackOnTurnsAnaglyphOff)
{
	// StartGame adds its own [Video] section after these lines, so the file has that header twice.
	// The values under the first one must still count.
	StartGame("ShowMinimap: false\r\n[Video]\r\nCRTSim: false\r\nAnaglyph3D: true\r\n[NTSC]\r\nTint: 1.5\r\n");
	EXPECT_FALSE(halcyra->ShowMinimap);
	EXPECT_TRUE(halcyra->Anaglyph3D);
	// CRTSim is on by default, so false here shows that the file's values were taken.
	EXPECT_FALSE(halcyra->CRTSim);
	EXPECT_EQ(halcyra->Tint, 1.5f) << "without a look-up texture only the field changes";
	// "On" is accepted for true. The exclusion has to work in this direction too, with CRTSim
	// switching Anaglyph3D off.
	ASSERT_TRUE(NBaseGame::PrefsFile.SetVariableValue(NHashedString("Video"), NHashedString("CRTSim"), "on"));
	EXPECT_TRUE(halcyra->CRTSim);
	EXPECT_FALSE(halcyra->Anaglyph3D);
}
