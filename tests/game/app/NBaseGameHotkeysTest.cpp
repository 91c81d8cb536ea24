#include <X11/keysym.h>

#include <string>
#include <vector>

#include "StartupFixture.h"
#include "TestFiles.h"
#include "XInputWindow.h"

namespace
{
// Counts its quits.
class HotkeyGame : public StartupGame
{
public:
	void QuitGame() override
	{
		++quits;
		NBaseGame::QuitGame();
	}

	int quits = 0;
};

// Real key presses from the X server reach the engine's hotkeys through the input poll of
// the frame.
class HotkeyGL : public StartupFixture
{
protected:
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
		for (KeySym key : chord)
		{
			keys.PressKey(key);
			hotkeys->RunFrame();
		}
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
