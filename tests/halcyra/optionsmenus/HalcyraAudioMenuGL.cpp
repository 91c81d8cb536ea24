/*
 * Follows each change on the audio page from the widget through the game's field to the sound
 * side, and at the end into the written config. Volumes are read back from NAudioMgr directly
 * after the input. Reverb reaches the synthesizer through a queue read on another thread, so those
 * checks go through ReverbHeard, which waits for it.
 */
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <SDL2/SDL_mutex.h>

#include <cmath>
#include <string>

#include "HalcyraAudioMenu.h"
#include "HalcyraOptionsMenu.h"
#include "NAudioMgr.h"
#include "NConfigSlider.h"
#include "NMenuButton.h"
#include "NMenuUnderlay.h"
#include "NStreamingAudioMgr.h"
#include "NStreamingAudio_NMS.h"
#include "OptionsMenuGL.h"
#include "SelectedController.h"

// The game's audio page opened from the pause menu in play: the reverb switch heard by the music
// synthesizer on SDL's dummy driver, and the three volume sliders by keys and the mouse.

namespace
{
class AudioMenuGL : public OptionsMenuGL
{
protected:
	void SetUp() override
	{
		OptionsMenuGL::SetUp();
		// ReverbHeard uses the synthesizer without a null check, so the fixture stops here if
		// there is none.
		ASSERT_NE(halcyra->musicSynth, nullptr);
		OpenOptionsFromPause();
		OpenEntry("Audio");
		page = Top<HalcyraAudioMenu>();
		ASSERT_NE(page, nullptr);
	}
	// The synthesizer's reverb links once its thread has taken the queued word: none for the word
	// 0, some for the shipped settings.
	bool ReverbHeard(bool on)
	{
		// At most 200 tries with 10 ms between them, so a word that never arrives fails after
		// about two seconds instead of hanging.
		for (int tries = 0; tries < 200; ++tries)
		{
			SDL_LockMutex(NStreamingAudioMgr::hStreamingMgrMutex);
			const unsigned int links = halcyra->musicSynth->GetReverbLinkCount();
			SDL_UnlockMutex(NStreamingAudioMgr::hStreamingMgrMutex);
			if ((links > 0) == on)
				return true;
			// The wait lies outside the lock, leaving the mutex free for the streaming side
			// between two looks.
			SDL_Delay(10);
		}
		return false;
	}
	NConfigSlider* Slider(unsigned int index) const
	{
		// Gives null when the widget at the index is not a slider. The index itself is not checked
		// against the count.
		return dynamic_cast<NConfigSlider*>(page->buttons[index]);
	}

	HalcyraAudioMenu* page = nullptr;
};
} // namespace

TEST_F(AudioMenuGL, BackReverbAndThreeSliderGroupsInRowsUnderOnePanelCentredAndAtLeast960Wide)
{
	ASSERT_EQ(page->buttons.count, 11u);
	EXPECT_EQ(page->buttons[0]->y, 576.0f);
	EXPECT_EQ(page->buttons[1]->name, NHashedString("Spinner_Reverb"));
	EXPECT_EQ(page->buttons[1]->y, 448.0f);
	EXPECT_STREQ(page->buttons[1]->text.GetText(), "< Music Reverb: On >");
	const struct
	{
		const char* key;
		float y;
		const char* name;
	} sliders[] = {{"MasterVolume", 256.0f, "Master Volume"},
	               {"MusicVolume", 320.0f, "Music Volume"},
	               {"SoundVolume", 384.0f, "Sound Volume"}};
	// Back and Reverb take indices 0 and 1, then come groups of three: names at 2, 5 and 8,
	// sliders at 4, 7 and 10, which makes 11 widgets.
	for (unsigned int i = 0; i < 3; ++i)
	{
		SCOPED_TRACE(sliders[i].key);
		const NConfigSlider* slider = Slider(4 + 3 * i);
		ASSERT_NE(slider, nullptr) << "name label, value label, slider";
		EXPECT_EQ(slider->key, NHashedString(sliders[i].key));
		EXPECT_EQ(slider->y, sliders[i].y);
		EXPECT_FLOAT_EQ(slider->x, 332.8f);
		EXPECT_STREQ(page->buttons[2 + 3 * i]->text.GetText(), sliders[i].name);
	}
	ASSERT_EQ(page->underlays.count, 1u);
	EXPECT_EQ(page->underlays[0]->x, 512.0f);
	EXPECT_GE(page->underlays[0]->width, 960.0f);
}

TEST_F(AudioMenuGL, LeftRightClicksAndThePadFlipReverbAndTheSynthesizerHearsEachWord)
{
	ASSERT_TRUE(halcyra->Reverb);
	ASSERT_TRUE(ReverbHeard(true)) << "the shipped reverb";
	ASSERT_TRUE(SelectByKeys("Spinner_Reverb"));
	NMenuButton* spinner = Selected();
	SelectedController pad("Reverb Pad");
	bool on = true;
	// Five flips, an odd number, leave reverb off, so the Enter check after the loop is made from
	// the state opposite to the start.
	for (SpinWay way : {SPIN_LEFT, SPIN_RIGHT, CLICK_LEFT_HALF, CLICK_RIGHT_HALF, PAD_LEFT})
	{
		SCOPED_TRACE(SpinName(way));
		Spin(spinner, way, pad);
		on = !on;
		EXPECT_EQ(halcyra->Reverb, on);
		EXPECT_EQ(SelectedText(), on ? "< Music Reverb: On >" : "< Music Reverb: Off >");
		// Waiting here before the next spin makes sure that each flip is heard on its own.
		EXPECT_TRUE(ReverbHeard(on)) << "the word 0 while off";
	}
	Tap(XK_Return);
	EXPECT_EQ(Top<HalcyraAudioMenu>(), page) << "Enter on the spinner leaves the page open";
	EXPECT_EQ(halcyra->Reverb, on);
}

TEST_F(AudioMenuGL, LeftOnTheMusicSliderLowersTheMusicAsItMovesAndLeavesReverb)
{
	NAudioMgr* audio = NAudioMgr::GetInstance();
	const float before = audio->GetMusicVolume();
	ASSERT_EQ(halcyra->MusicVolume, 0.4f);
	// Index 7 is 4 + 3 * 1, the slider of the second group, MusicVolume.
	page->Select(7);
	SelectedController pad("Audio Pad");
	Tap(XK_Left);
	// One key press is a step of 0.05, from 0.4 to 0.35; the tolerance absorbs float rounding.
	EXPECT_NEAR(halcyra->MusicVolume, 0.35f, 1e-6f);
	EXPECT_LT(audio->GetMusicVolume(), before) << "heard at once";
	TapPad(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
	EXPECT_LT(halcyra->MusicVolume, 0.34f) << "the D-pad moves it too";
	EXPECT_TRUE(halcyra->Reverb) << "untouched";
	Tap(XK_Return);
	EXPECT_EQ(Top<HalcyraAudioMenu>(), page) << "Enter on a slider leaves the page open";
}

TEST_F(AudioMenuGL, AKnobDraggedWithTheMouseSetsTheVolumeAndQuittingWritesEveryChange)
{
	NConfigSlider* master = Slider(4);
	ASSERT_EQ(master->key, NHashedString("MasterVolume"));
	const float before = halcyra->MasterVolume;
	// The knob's position counts from the slider's left edge, so the two are added to get the
	// point to press.
	const NVec2 knob(master->left + master->knobPosition, master->y);
	PointAt(knob);
	input.PressButton(1);
	Frame();
	// Eight moves of 4 pixels, 32 to the left in all, each followed by a frame so that the slider
	// sees the drag as it goes on.
	for (int step = 0; step < 8; ++step)
	{
		input.MoveBy(-4, 0);
		Frame();
	}
	input.ReleaseButton(1);
	Frame();
	// Kept in a local because it is compared once more with the config written on quitting.
	const float dragged = halcyra->MasterVolume;
	EXPECT_LT(dragged, before - 0.1f) << "dragged left";
	EXPECT_NEAR(NAudioMgr::GetInstance()->GetMasterVolume(), dragged, 1e-6f);

	ASSERT_TRUE(SelectByKeys("Spinner_Reverb"));
	Tap(XK_Right);
	Tap(XK_Escape);
	Settle();
	ASSERT_NE(Top<HalcyraOptionsMenu>(), nullptr) << "Escape: back on the root, no question";
	// A change made on another page, to a preference outside any named section, has to reach the
	// same config.
	OpenEntry("Game");
	ASSERT_TRUE(SelectByKeys("SpinnerButton_MINIMAP"));
	Tap(XK_Left);
	const std::string config = QuitAndReadConfig();
	EXPECT_EQ(ConfigLine(config, "Audio", "Reverb"), "Reverb: false");
	EXPECT_EQ(ConfigLine(config, "", "ShowMinimap"), "ShowMinimap: false");
	char master_line[64];
	// %f gives six decimals, the form in which the config line holds the float.
	std::snprintf(master_line, sizeof master_line, "MasterVolume: %f", dragged);
	EXPECT_EQ(ConfigLine(config, "Audio", "MasterVolume"), master_line);
}
