/*
 * Follows input from the window or a virtual controller through the menu manager to the shown
 * menu. A RecordingMenu writes each message it gets into the shared log as its tag and the
 * message's number; a test sends input, runs frames and compares the log and the selected index.
 * Heard empties the log as it reads it, so one look covers only what came since the last. The
 * backdrop test works on pixels of the drawn window instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "MenuWindowFixture.h"
#include "NAudioMgr.h"
#include "NInputHandler.h"
#include "NMenuMgr.h"
#include "NSound.h"
#include "ProbeButton.h"
#include "RecordingMenu.h"
#include "VirtualJoystick.h"
#include "WavFixtures.h"

// The menu manager as a player drives it: keys, the pointer and a controller into the shown window
// of the engine's application, the menus recording what reaches them, the backdrop read back.

namespace
{
using Log = std::vector<std::string>;

class MenuInputGL : public MenuWindowFixture
{
protected:
	void SetUp() override
	{
		StartMenus(1024, 768);
		// A minute of silence: no voice of it ends while a test looks, however slowly its frames
		// run on a busy machine (a test of ten steps takes seconds).
		WriteContentFile("boop.wav", WavFixtures::Wav(1, 22050, 16, std::string(22050 * 2 * 60, '\0')));
		// The file must be written before this loads it. Its 22050 x 2 x 60 = 2646000 bytes are
		// sixty seconds of one 16-bit channel.
		ASSERT_NE(NAudioMgr::GetInstance()->LoadSound("boop.wav", NHashedString("Boop"), NHashedString(), false),
		          nullptr);
		menus->menuSound = NHashedString("Boop");
	}

	// A column of three widgets 100 x 20 at x 512, y 300, 356 and 412, shown.
	RecordingMenu* ShowColumn()
	{
		RecordingMenu* menu = new RecordingMenu("M", log);
		for (float y : {300.0f, 356.0f, 412.0f})
			menu->AddButton(new ProbeButton(512, y));
		Show(menu);
		// Opening and fading in have already sent messages; without this they would show up in the
		// first look of the test.
		log.clear();
		return menu;
	}
	// What reached the menu since the last look, input begin and end left out.
	Log Heard()
	{
		Log heard;
		// The filter compares whole lines, so it works only for a menu with the tag "M".
		for (const std::string& line : log)
			if (line != "M 2" && line != "M 3")
				heard.push_back(line);
		log.clear();
		return heard;
	}
	// Voices of the sound now playing. As none ends during a test, the difference between two
	// readings is the number of times the sound was started.
	unsigned int MenuSounds() const
	{
		const NSound* boop = dynamic_cast<NSound*>(NAudioMgr::GetInstance()->GetSound(NHashedString("Boop")));
		return boop ? boop->GetNumVoices() : 0;
	}

	Log log;
};
} // namespace

TEST_F(MenuInputGL, KeysMoveTheSelectionAcceptAndCancelWithTheMenuSound)
{
	RecordingMenu* menu = ShowColumn();
	const struct
	{
		const char* what;
		std::vector<KeySym> chord;
		Log heard;
		int selected;
		unsigned int sounds;
	} steps[] = {
	    {"Down", {XK_Down}, {"M 5"}, 1, 1},
	    {"S", {XK_s}, {"M 5"}, 2, 1},
	    {"Down from the last wraps to the top", {XK_Down}, {"M 5"}, 0, 1},
	    {"Up wraps to the bottom", {XK_Up}, {"M 4"}, 2, 1},
	    {"Tab", {XK_Tab}, {"M 8"}, 0, 1},
	    {"Shift+Tab", {XK_Shift_L, XK_Tab}, {}, 0, 0},
	    {"Left has no widget that way", {XK_Left}, {"M 6"}, 0, 0},
	    {"Enter", {XK_Return}, {"M 9"}, 0, 1},
	    {"Alt+Enter toggles fullscreen instead", {XK_Alt_L, XK_Return}, {}, 0, 0},
	    {"and back", {XK_Alt_R, XK_Return}, {}, 0, 0},
	};
	for (const auto& step : steps)
	{
		SCOPED_TRACE(step.what);
		// A sound does not start again within 0.05 s of the real clock.
		SDL_Delay(60);
		const unsigned int sounds = MenuSounds();
		// The keys go down one frame after another, so that Shift or Alt is already held when the
		// second key arrives.
		for (KeySym key : step.chord)
		{
			input.PressKey(key);
			Frame();
		}
		for (KeySym key : step.chord)
			input.ReleaseKey(key);
		Frame();
		EXPECT_EQ(Heard(), step.heard);
		EXPECT_EQ(menu->selectedIndex, step.selected);
		EXPECT_EQ(MenuSounds() - sounds, step.sounds) << "the menu sound";
	}
	// Two steps pressed Alt+Enter, one turning fullscreen on and one turning it off again.
	EXPECT_FALSE(game->Fullscreen);

	// Up and Down in the same frame.
	input.PressKey(XK_Up);
	// Both keys go down before the one frame runs, so it reads them together and they must cancel
	// out rather than send an up and a down.
	input.PressKey(XK_Down);
	Frame();
	input.ReleaseKey(XK_Up);
	input.ReleaseKey(XK_Down);
	Frame();
	EXPECT_EQ(Heard(), Log{}) << "nothing vertical";

	Tap(XK_Escape);
	// Looked at before Settle, since the fade and the close that follow send messages of their
	// own. After Settle the closed menu is deleted and its pointer must not be used.
	EXPECT_EQ(Heard(), Log{"M 10"}) << "cancel, and no pause menu over it";
	Settle();
	EXPECT_TRUE(menus->Empty()) << "cancel closed it";
}

TEST_F(MenuInputGL, NothingReachesAMenuWhileItFades)
{
	RecordingMenu* menu = new RecordingMenu("M", log);
	menu->AddButton(new ProbeButton(512, 300));
	menu->AddButton(new ProbeButton(512, 356));
	menus->OpenMenu(menu, MenuNavigation_Forward);
	Frame();
	ASSERT_EQ(menus->state, MenuState_FadingIn);
	log.clear();
	// A tap takes two frames, 0.125 s, and the fade in lasts 0.25 s, so both the press and the
	// release fall inside the fade.
	Tap(XK_Down);
	EXPECT_EQ(log, Log{}) << "not even input begin and end";
	EXPECT_EQ(menu->selectedIndex, 0);
	Settle();
	Tap(XK_Down);
	EXPECT_EQ(menu->selectedIndex, 1);
}

TEST_F(MenuInputGL, ThePointerSelectsWhatItRestsOnAndAClickAccepts)
{
	RecordingMenu* menu = ShowColumn();
	PointAt(NVec2(512, 412));
	EXPECT_EQ(menu->selectedIndex, 2) << "hovering selects";
	EXPECT_EQ(Heard(), Log{"M 11"});
	Frame();
	EXPECT_EQ(Heard(), Log{}) << "a pointer at rest sends nothing";
	input.PressButton(1);
	Frame();
	// The mouse message comes before the accept it causes, so the widget under the pointer is
	// selected by the time the accept arrives.
	EXPECT_EQ(Heard(), (Log{"M 11", "M 9"})) << "the click accepts";
	Frame();
	EXPECT_EQ(Heard(), Log{}) << "a held button without motion sends nothing";
	input.ReleaseButton(1);
	Frame();
	EXPECT_EQ(Heard(), Log{"M 11"}) << "the release";
	// Click runs three frames: the motion sends 11, the press 11 and then 9, the release 11.
	Click(NVec2(512, 300));
	EXPECT_EQ(menu->selectedIndex, 0);
	EXPECT_EQ(Heard(), (Log{"M 11", "M 11", "M 9", "M 11"})) << "moved there, pressed, released";
	// The widgets are 100 wide around x 512, from 462 to 562, so 700 lies outside them.
	Click(NVec2(700, 300));
	EXPECT_EQ(menu->selectedIndex, 0) << "a click beside every widget";
	Heard();
}

TEST_F(MenuInputGL, AControllersPadMovesAcceptsAndCancels)
{
	RecordingMenu* menu = ShowColumn();
	std::unique_ptr<VirtualJoystick> pad(VirtualJoystick::Controller("Menu Pad"));
	NInputHandler* handler = NInputHandler::GetInstance();
	// The list is read again after the virtual pad exists; otherwise the handler could not find it
	// by name.
	handler->availableJoysticks = handler->EnumJoysticks();
	handler->SelectJoystickByName(nullptr, "Menu Pad");
	const auto press = [&](int button)
	{
		pad->SetButton(button, true);
		Frame();
		pad->SetButton(button, false);
		Frame();
	};
	press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
	EXPECT_EQ(menu->selectedIndex, 1);
	press(SDL_CONTROLLER_BUTTON_A);
	press(SDL_CONTROLLER_BUTTON_B);
	EXPECT_EQ(Heard(), (Log{"M 5", "M 9", "M 10"}));
	Settle();
	EXPECT_TRUE(menus->Empty());
}

TEST_F(MenuInputGL, TheBackdropDarkensTheSceneAndFadesWithALoneMenu)
{
	AddQuad(game->GetDefaultGroupName(), -1.0f, 1.0f, 1.0f, -1.0f, NColor8(255, 255, 255, 255));
	const auto centre = [&]
	{
		const Picture picture = Shown();
		return (int)picture.At(picture.width / 2, picture.height / 2).r;
	};
	Frame();
	EXPECT_EQ(centre(), 255) << "no menu";
	RecordingMenu* menu = new RecordingMenu("M", log);
	menus->OpenMenu(menu, MenuNavigation_Forward);
	Frame();
	const int opening = centre();
	// The first frame started the fade at 0. Two more add 0.125 s, half of its 0.25 s.
	Frames(2);
	const int halfway = centre();
	Settle();
	const int open = centre();
	EXPECT_EQ(opening, 255) << "the fade begins at 0";
	EXPECT_LT(halfway, opening);
	// The margin of 30 levels asks for a clear further darkening, not a difference that rounding
	// could make.
	EXPECT_LT(open, halfway - 30);
	EXPECT_GT(open, 40) << "darkened, not black";
	menus->CloseMenu(MenuNavigation_Back);
	// One frame starts the fade out and two bring it halfway, so the level must lie between fully
	// darkened and the bare scene.
	Frames(3);
	const int closing = centre();
	EXPECT_GT(closing, open);
	EXPECT_LT(closing, 255);
	Settle();
	EXPECT_EQ(centre(), 255) << "gone with the last menu";
}
