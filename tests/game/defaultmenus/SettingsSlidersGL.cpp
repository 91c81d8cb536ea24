#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MenuWindowFixture.h"
#include "NAudioMgr.h"
#include "NConfigFile.h"
#include "NConfigSlider.h"
#include "NDefaultFont.h"
#include "NDefinedInput.h"
#include "NGameMenu.h"
#include "NInputHandler.h"
#include "NMenuLabel.h"
#include "NMenuMgr.h"
#include "NMenuUnderlay.h"
#include "NSoundGroup.h"
#include "TestFiles.h"
#include "VirtualJoystick.h"

// The engine's audio and mouse pages in the window of the engine's application, worked with keys,
// the pointer and a pad: every move of a slider is heard or felt at once, and nothing waits for
// the page to close.

namespace
{
class SettingsSlidersGL : public MenuWindowFixture
{
protected:
	void SetUp() override { StartMenus(1024, 768); }

	void Store(const char* section, const char* key, const char* value)
	{
		NBaseGame::PrefsFile.SetVariableValue(NHashedString(section), NHashedString(key), value);
	}
	// From the options root, as a player gets there.
	NGameMenu* OpenAudioFromOptions()
	{
		NGameMenu* options = game->GetOptionsMenu();
		Show(options);
		for (int i = 0; i < 6 && options->ButtonAt(options->selectedIndex)->name != NHashedString("Audio");
		     ++i)
			Tap(XK_Down);
		EXPECT_EQ(options->ButtonAt(options->selectedIndex)->name, NHashedString("Audio"));
		Tap(XK_Return);
		Settle();
		EXPECT_NE(menus->TopMenu(), options);
		return menus->TopMenu();
	}
	static NConfigSlider* Slider(NGameMenu* page, int index)
	{
		return static_cast<NConfigSlider*>(page->ButtonAt(index));
	}
	// The value label's text as the page queues it to draw.
	std::string Queued(const NConfigSlider* slider)
	{
		NFont* font = game->GetDefaultMenuFont();
		font->queuedStrings.clear();
		menus->DrawMenu();
		std::string seen;
		for (const NFont::QueuedString& queued : font->queuedStrings)
		{
			if (queued.x == slider->valueLabel->left && queued.y == slider->valueLabel->top)
				seen = std::string(queued.text, queued.length);
		}
		font->queuedStrings.clear();
		return seen;
	}
};
} // namespace

// Back, then the name label, the value label and the slider of each volume in turn, and one
// panel at least 960 wide about the middle of the menu area.
TEST_F(SettingsSlidersGL, TheAudioPageListsTheThreeVolumesInAPanelAboutTheMiddle)
{
	const struct
	{
		const char* key;
		const char* stored;
		const char* name;
		float t;
	} volumes[] = {
	    {"MasterVolume", "0.5", "Master Volume", 0.5f},
	    {"MusicVolume", "0.25", "Music Volume", 0.25f},
	    {"SoundVolume", "0.875", "Sound Volume", 0.875f},
	};
	for (const auto& v : volumes)
		Store("Audio", v.key, v.stored);
	NGameMenu* page = OpenAudioFromOptions();
	ASSERT_EQ(page->buttons.count, 10u);
	EXPECT_EQ(page->ButtonAt(0)->text, NString("Back"));
	for (int i = 0; i < 3; ++i)
	{
		SCOPED_TRACE(volumes[i].key);
		NConfigSlider* slider = Slider(page, 3 + 3 * i);
		EXPECT_EQ(slider->nameLabel, page->ButtonAt(1 + 3 * i));
		EXPECT_EQ(slider->nameLabel->text, NString(volumes[i].name));
		EXPECT_EQ(slider->x, 332.8f);
		EXPECT_EQ(slider->y, 256.0f + 64.0f * (float)i);
		EXPECT_FLOAT_EQ(slider->GetNormalizedSliderPosition(), volumes[i].t);
		EXPECT_NEAR(KnobSeen(slider), KnobAt(slider), 1.5f) << "each knob drawn where its value puts it";
	}
	EXPECT_EQ(Queued(Slider(page, 3)), "0.50");
	EXPECT_EQ(Queued(Slider(page, 9)), "0.88");
	ASSERT_EQ(page->underlays.count, 1u);
	const NMenuUnderlay* panel = page->underlays[0];
	EXPECT_EQ(panel->x, 512.0f);
	EXPECT_GE(panel->width, 960.0f);
	EXPECT_LE(panel->left, 332.8f - 16.0f - 80.0f) << "the name labels inside it";
}

// Two steps up from 0.70 show 0.75 and 0.81, each heard at once; the volumes stop at 0 and 1,
// the music and sound sliders set their groups, and the saved file keeps the last values.
TEST_F(SettingsSlidersGL, ArrowKeysStepTheVolumesWhichTheAudioManagerFollowsAtOnce)
{
	Store("Audio", "MasterVolume", "0.7");
	NGameMenu* page = OpenAudioFromOptions();
	NAudioMgr* audio = NAudioMgr::GetInstance();
	NConfigSlider* master = Slider(page, 3);
	Tap(XK_Down);
	ASSERT_EQ(page->ButtonAt(page->selectedIndex), master);
	Tap(XK_Right);
	EXPECT_EQ(Queued(master), "0.75");
	EXPECT_EQ(audio->GetMasterVolume(), 0.75f);
	Tap(XK_Right);
	EXPECT_EQ(Queued(master), "0.81");
	EXPECT_EQ(audio->GetMasterVolume(), 0.81f);
	EXPECT_NEAR(KnobSeen(master), KnobAt(master), 1.5f);
	for (int i = 0; i < 25; ++i)
		Tap(XK_Left);
	EXPECT_EQ(Queued(master), "0.00");
	EXPECT_EQ(audio->GetMasterVolume(), 0.0f);
	for (int i = 0; i < 25; ++i)
		Tap(XK_Right);
	EXPECT_EQ(Queued(master), "1.00");
	const struct
	{
		int slider;
		NHashedString group;
	} groups[] = {{6, game->GetAudioGroupBGM()}, {9, game->GetAudioGroupSFX()}};
	for (const auto& g : groups)
	{
		Tap(XK_Down);
		ASSERT_EQ(page->ButtonAt(page->selectedIndex), Slider(page, g.slider));
		for (int i = 0; i < 25; ++i)
			Tap(XK_Left);
		Tap(XK_Right);
		Tap(XK_Right);
		EXPECT_EQ(Queued(Slider(page, g.slider)), "0.11");
		const NSoundGroup* group = audio->GetSoundGroup(g.group);
		ASSERT_TRUE(group);
		EXPECT_EQ(group->GetVolume(), 0.11f);
	}
	const std::string saved = SavedPreferences();
	for (const char* line :
	     {"\r\nMasterVolume: 1.000000\r\n", "\r\nMusicVolume: 0.110000\r\n", "\r\nSoundVolume: 0.110000\r\n"})
		EXPECT_NE(saved.find(line), std::string::npos) << line;
}

// The pad's d-pad steps the master volume, a press on its bar puts the knob under the pointer and
// a drag moves it.
TEST_F(SettingsSlidersGL, ThePointerAndAPadMoveTheMasterVolume)
{
	std::unique_ptr<VirtualJoystick> pad(VirtualJoystick::Controller("Audio Pad"));
	NInputHandler* handler = NInputHandler::GetInstance();
	handler->availableJoysticks = handler->EnumJoysticks();
	handler->SelectJoystickByName(nullptr, "Audio Pad");
	Store("Audio", "MasterVolume", "0.2");
	NGameMenu* page = OpenAudioFromOptions();
	NConfigSlider* master = Slider(page, 3);
	pad->SetButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
	Frame();
	pad->SetButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
	Frame();
	ASSERT_EQ(page->ButtonAt(page->selectedIndex), master);
	pad->SetButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
	Frame();
	pad->SetButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
	Frame();
	EXPECT_EQ(Queued(master), "0.15");
	NVec2 knob;
	master->GetSliderDims(knob);
	const float run = master->width - knob.x;
	PointAt(NVec2(master->left + knob.x * 0.5f + run * 0.25f, master->y));
	input.PressButton(1);
	Frame();
	EXPECT_EQ(Queued(master), "0.25");
	input.MoveBy((int)(run * 0.25f / game->canvasUnitsPerPixelX), 0);
	Frame();
	input.ReleaseButton(1);
	Frame();
	EXPECT_EQ(Queued(master), "0.50");
	EXPECT_EQ(NAudioMgr::GetInstance()->GetMasterVolume(), 0.5f);
}

// Accept on a slider only plays the menu's sound; accept on Back and the cancel input close the
// page, back to the options.
TEST_F(SettingsSlidersGL, OnlyBackAndTheCancelInputCloseTheAudioPage)
{
	for (KeySym key : {XK_Return, XK_Escape})
	{
		NGameMenu* page = OpenAudioFromOptions();
		Tap(XK_Down);
		Tap(XK_Return);
		Settle();
		EXPECT_EQ(menus->TopMenu(), page) << "accept on a slider";
		Tap(XK_Up);
		ASSERT_EQ(page->selectedIndex, 0);
		Tap(key);
		Settle();
		EXPECT_NE(menus->TopMenu(), page);
		menus->CloseAll(MenuNavigation_Back);
		Settle();
	}
}

// The mouse speed shows with its sign: one step up from 0 is +0.27 and makes the pointer 1.27
// times as fast; below 0 the factor is 1 / (1 - s). A mouse axis reads the pointer's motion, in
// pixels a second, scaled by it.
TEST_F(SettingsSlidersGL, TheMousePageSetsTheMouseSpeedWithItsSign)
{
	const struct
	{
		const char* stored;
		KeySym key;
		const char* shown;
		float factor;
	} cases[] = {
	    {"0", XK_Right, "+0.27", 1.27f},
	    {"1.25", 0, "+1.25", 2.25f},
	    {"-0.5", 0, "-0.50", 1.0f / 1.5f},
	    {"-5", XK_Left, "-5.00", 1.0f / 6.0f},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.stored);
		Store("Input", "MouseScalar", c.stored);
		NGameMenu* page = game->GetMouseControlsMenu();
		Show(page);
		ASSERT_EQ(page->buttons.count, 4u);
		NConfigSlider* slider = Slider(page, 3);
		EXPECT_EQ(slider->nameLabel->text, NString("Mouse Speed"));
		if (c.key)
		{
			Tap(XK_Down);
			Tap(c.key);
		}
		EXPECT_EQ(Queued(slider), c.shown);
		EXPECT_FLOAT_EQ(NInputHandler::GetInstance()->mouseScale, c.factor);
		// Clear of every widget, so that no hover moves the selection.
		PointAt(NVec2(40.0f, 40.0f));
		input.MoveBy(12, 0);
		Frame();
		float value = 0.0f;
		bool active = false;
		bool fromMotion = false;
		NDefinedInput::Axis(NDefinedInput::Axis_MouseX, 1)
		    .GetState_Inner(NInputHandler::GetInstance()->current, value, active, fromMotion);
		EXPECT_FLOAT_EQ(value, 12.0f * 16.0f * c.factor);
		EXPECT_EQ(page->underlays[0]->x, 512.0f);
		EXPECT_GE(page->underlays[0]->width, 960.0f);
		if (page->selectedIndex != 0)
			Tap(XK_Up);
		Tap(XK_Return);
		Settle();
		EXPECT_TRUE(menus->Empty()) << "Back closes the page";
	}
}
