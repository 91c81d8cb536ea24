/*
 * Sends real key presses and pointer moves through the X server to a running game and checks which
 * hotkey action follows. The keys go to a small window of their own, and each press or release
 * takes effect when the game's next frame polls the input. A test therefore starts the game and
 * the key window first, then plays chords and reads the game's public state or its log file. Most
 * chords are also tried without their modifier, to show that the key alone does nothing.
 */
#include <X11/keysym.h>

#include <cmath>
#include <string>
#include <vector>

#include "MathTestHelpers.h"
#include "NCamera.h"
#include "NInputRecorder.h"
#include "StartupFixture.h"
#include "TestFiles.h"
#include "XInputWindow.h"

namespace
{
// Counts its quits; flies its camera on request.
class HotkeyGame : public StartupGame
{
public:
	// Counts the call and still quits, so a test can see both that it happened once and that the
	// loop stops.
	void QuitGame() override
	{
		++quits;
		NBaseGame::QuitGame();
	}
	bool GameWantsDebugCameraMovement() override { return debugCamera; }

	int quits = 0;
	bool debugCamera = false;
};

// Real key presses from the X server reach the engine's hotkeys through the input poll of
// the frame.
class HotkeyGL : public StartupFixture
{
protected:
	// The configuration is written before StartUp so that the game starts from it. The closing
	// frame runs once the key window is open and before any key is pressed.
	void StartWithKeys()
	{
		// A window beside the one that takes the keys.
		WriteUserFile("Config/", "Config.ini",
		              "DoLogging: true\r\n\r\n[Video]\r\nFullscreen: false\r\nWidthWindowed: 320\r\n"
		              "HeightWindowed: 240\r\n");
		hotkeys = new HotkeyGame();
		StartUp(hotkeys);
		// The game holds the pointer in its window; the keys' window needs it at its centre.
		hotkeys->UnlockCursor();
		ASSERT_TRUE(keys.Open());
		hotkeys->RunFrame();
	}

	// Holds the keys in order, one frame each, then lets them go.
	void Chord(const std::vector<KeySym>& chord)
	{
		// One frame per key makes the order matter: in {Alt, F4} Alt is already held when F4
		// arrives, while in {E, Alt} the E arrives without a modifier.
		for (KeySym key : chord)
		{
			keys.PressKey(key);
			hotkeys->RunFrame();
		}
		// One more frame lets the game see the releases, so no key is still down when the next
		// chord starts.
		for (KeySym key : chord)
			keys.ReleaseKey(key);
		hotkeys->RunFrame();
	}

	HotkeyGame* hotkeys = nullptr;
	XInputWindow keys;
};
} // namespace

TEST_F(HotkeyGL, AltF4Quits)
{
	StartWithKeys();
	Chord({XK_F4});
	EXPECT_EQ(hotkeys->quits, 0) << "F4 alone";
	Chord({XK_Alt_L, XK_F4});
	EXPECT_EQ(hotkeys->quits, 1);
	EXPECT_TRUE(NCore::WantsToQuit);
	EXPECT_FALSE(hotkeys->isRunning());
}

TEST_F(HotkeyGL, AltETogglesEditMode)
{
	StartWithKeys();
	Chord({XK_e});
	EXPECT_FALSE(hotkeys->editMode) << "E alone";
	Chord({XK_Alt_R, XK_e});
	EXPECT_TRUE(hotkeys->editMode);
	EXPECT_TRUE(hotkeys->GamePaused());
	// With edit mode on, a wrongly accepted chord would switch it off, which the next check would
	// catch.
	Chord({XK_e, XK_Alt_L});
	EXPECT_TRUE(hotkeys->editMode) << "Alt pressed after E is no chord";
	Chord({XK_Alt_L, XK_e});
	EXPECT_FALSE(hotkeys->editMode);
	EXPECT_EQ(hotkeys->quits, 0);
}

TEST_F(HotkeyGL, TheWindowsKeyIsOnlyLogged)
{
	StartWithKeys();
	Chord({XK_Super_L});
	const std::string log = ReadBytes(UserFolder() + "Logs/Log.txt");
	EXPECT_NE(log.find("************************** Windows key **************************"), std::string::npos);
	EXPECT_EQ(hotkeys->quits, 0);
	EXPECT_FALSE(hotkeys->editMode);
}

TEST_F(HotkeyGL, AltEnterTogglesFullscreen)
{
	StartWithKeys();
	Chord({XK_Return});
	EXPECT_FALSE(hotkeys->Fullscreen) << "Enter alone";
	Chord({XK_Alt_L, XK_Return});
	EXPECT_TRUE(hotkeys->Fullscreen);
	EXPECT_EQ(hotkeys->backBufferWidth, 1920);
	// The way back uses the other Alt and the keypad's Enter, so both variants of each key are
	// covered. The width returns to the 320 of the configuration file.
	Chord({XK_Alt_R, XK_KP_Enter});
	EXPECT_FALSE(hotkeys->Fullscreen);
	EXPECT_EQ(hotkeys->backBufferWidth, 320);
	const std::string log = ReadBytes(UserFolder() + "Logs/Log.txt");
	EXPECT_NE(log.find("************************** Alt + Enter **************************"), std::string::npos);
}

TEST_F(HotkeyGL, TheDebugCameraFliesOnRawKeysAndTheMouse)
{
	StartWithKeys();
	ASSERT_NE(hotkeys->GetCamera(), nullptr);
	NCamera& camera = *hotkeys->GetCamera();
	hotkeys->debugCamera = true;
	// Frames of a sixteenth of a second, each one game step long.
	hotkeys->throttlingDone = true;
	hotkeys->fixedEngineDelta = 0.0625f;
	struct Case
	{
		const char* what;
		std::vector<KeySym> keys;
		NVec3 moved;
	};
	// The camera covers 3 units a second, so one frame gives 3 * 0.0625 = 0.1875 on each axis. X
	// points forward, Y left and Z up, and two keys add up without being scaled down to unit
	// length.
	const Case cases[] = {
	    {"W: forward", {XK_w}, NVec3(0.1875f, 0, 0)},
	    {"S: back", {XK_s}, NVec3(-0.1875f, 0, 0)},
	    {"A and Space: left and up", {XK_a, XK_space}, NVec3(0, 0.1875f, 0.1875f)},
	    {"D and left Ctrl: right and down", {XK_d, XK_Control_L}, NVec3(0, -0.1875f, -0.1875f)},
	};
	for (const Case& c : cases)
	{
		const NVec3 before = camera.pos;
		for (KeySym key : c.keys)
			keys.PressKey(key);
		// The keys are down for this frame and up for the next. The expected distance is that of
		// one frame, so the release frame must add nothing.
		hotkeys->RunFrame();
		for (KeySym key : c.keys)
			keys.ReleaseKey(key);
		hotkeys->RunFrame();
		EXPECT_TRUE(VecNear(camera.pos - before, c.moved)) << c.what;
	}
	keys.MoveBy(100, 0);
	hotkeys->RunFrame();
	// 100 counts turn the camera by 0.1 radian, or 0.001 each. Y points left, so a right turn
	// makes the sine negative.
	EXPECT_TRUE(VecNear(camera.forward, NVec3(std::cos(0.1f), -std::sin(0.1f), 0), 1e-4f)) << "turned right";

	// The flag is set directly, so no pause is counted and the stop must follow from edit mode
	// itself.
	hotkeys->editMode = true;
	const NVec3 before = camera.pos;
	keys.PressKey(XK_w);
	hotkeys->RunFrame();
	keys.ReleaseKey(XK_w);
	EXPECT_EQ(camera.pos, before) << "a paused game's camera stays";
}

// Each row acts on the recorder as the row before left it.
TEST_F(HotkeyGL, CtrlRRecordsAndCtrlPPlaysInDevModeOnly)
{
	StartWithKeys();
	NInputRecorder* recorder = NInputRecorder::GetInstance();
	// States as the rows show them: 0 is idle, 1 recording and 2 playing. Either chord switches
	// straight from the other activity, as in 1 to 2 to 1, and repeating the chord of the running
	// one returns to 0.
	const struct
	{
		const char* what;
		bool devMode;
		std::vector<KeySym> chord;
		int state;
	} rows[] = {
	    {"outside DevMode", false, {XK_Control_L, XK_r}, 0},
	    {"R alone", true, {XK_r}, 0},
	    {"Ctrl+R records", true, {XK_Control_L, XK_r}, 1},
	    {"Ctrl+P plays", true, {XK_Control_R, XK_p}, 2},
	    {"Ctrl+R records again", true, {XK_Control_R, XK_r}, 1},
	    {"Ctrl+R stops", true, {XK_Control_L, XK_r}, 0},
	    {"Ctrl+P outside DevMode", false, {XK_Control_L, XK_p}, 0},
	    {"Alt+P", true, {XK_Alt_L, XK_p}, 0},
	    {"Ctrl+P plays again", true, {XK_Control_L, XK_p}, 2},
	    {"Ctrl+P stops", true, {XK_Control_L, XK_p}, 0},
	};
	for (const auto& row : rows)
	{
		hotkeys->DevMode = row.devMode;
		Chord(row.chord);
		EXPECT_EQ(recorder->state, row.state) << row.what;
	}
}
