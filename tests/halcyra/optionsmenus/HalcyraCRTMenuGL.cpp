/*
 * Tests the CRT page both for what keys, clicks and the pad can reach on it and for what it
 * changes in the game while it lives. SetUp stops at the options root, so a test can set
 * preferences or take measurements first; OpenPage then opens the page and keeps its pointer.
 * Results are read from the game's fields, from the visibility of the two tuner quads and from
 * drawn frames. Several tests follow the page's life: opened, covered by a question or a tuner
 * page, uncovered, and left again.
 */
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <functional>
#include <string>

#include "CRTMesh.h"
#include "CRTTunerMenu_Color.h"
#include "CRTTunerMenu_Lighting.h"
#include "CRTTunerMenu_Shape.h"
#include "FrameQuad.h"
#include "HalcyraCRTMenu.h"
#include "HalcyraOptionsMenu.h"
#include "NConfigFile.h"
#include "NDefaultConfirmationMenu.h"
#include "NMenuButton.h"
#include "NMenuUnderlay.h"
#include "OptionsMenuGL.h"
#include "SelectedController.h"

// The CRT television page opened through the game's options root from the pause menu in play: the
// simulation switched at once, the tuning picture and the game's flag while the page lives, Reset
// after a question, and no backdrop over the picture.

namespace
{
class CRTMenuGL : public OptionsMenuGL
{
protected:
	// The root on top, the page not yet open.
	void SetUp() override
	{
		OptionsMenuGL::SetUp();
		OpenOptionsFromPause();
	}
	// Needs the root on top. The result is null when the page did not come up, so callers assert
	// it before using the pointer.
	HalcyraCRTMenu* OpenPage()
	{
		OpenEntry("CRT");
		page = Top<HalcyraCRTMenu>();
		return page;
	}
	void SwitchCRTSim(bool on)
	{
		// ASSERT_TRUE leaves its function by a bare return, which is why this helper has to be
		// void.
		ASSERT_TRUE(NBaseGame::PrefsFile.SetVariableValue(NHashedString("Video"), NHashedString("CRTSim"),
		                                                  on ? "true" : "false"));
	}
	bool TuningShown() const
	{
		return halcyra->featureQuads[HalcyraGame::TUNER_BACK_QUAD]->visible &&
		       halcyra->featureQuads[HalcyraGame::TUNER_BALL_QUAD]->visible;
	}
	// Not the opposite of TuningShown: with one quad visible and the other hidden, both give
	// false. Neither may be called while the quad slots are null, as in the test that removes
	// them.
	bool TuningHidden() const
	{
		return !halcyra->featureQuads[HalcyraGame::TUNER_BACK_QUAD]->visible &&
		       !halcyra->featureQuads[HalcyraGame::TUNER_BALL_QUAD]->visible;
	}
	// Counts the pixels that differ in red, green or blue, each once, leaving alpha aside. The
	// second picture must have at least as many pixels as the first.
	static int Differing(const Picture& a, const Picture& b)
	{
		int differing = 0;
		for (size_t i = 0; i < a.pixels.size(); ++i)
			differing += a.pixels[i].r != b.pixels[i].r || a.pixels[i].g != b.pixels[i].g ||
			             a.pixels[i].b != b.pixels[i].b;
		return differing;
	}

	HalcyraCRTMenu* page = nullptr;
};

// In the order of their rows, because a test steps through them with Down and expects each name in
// turn.
const char* const TUNERS_AND_RESET[] = {"TunerButton_Shape", "TunerButton_Color", "TunerButton_Lighting",
                                        "ResetButton"};
} // namespace

TEST_F(CRTMenuGL, BackTheSwitchThreeTunersAndResetInRowsUnderTwoPanels)
{
	ASSERT_NE(OpenPage(), nullptr);
	ASSERT_EQ(page->buttons.count, 6u);
	ExpectButtons(*page, {{"", 640.0f, "Back"},
	                      {"SpinnerButton_CRT_SIM", 192.0f, "< CRT Simulation: On >"},
	                      {"TunerButton_Shape", 256.0f, "Tune Shape"},
	                      {"TunerButton_Color", 320.0f, "Tune Colour"},
	                      {"TunerButton_Lighting", 384.0f, "Tune Lighting"},
	                      {"ResetButton", 448.0f, "Reset to Defaults"}});
	// The page's own references have to point at the very widgets in its list, here entries 2 and
	// 5.
	EXPECT_EQ(page->ShapeButtonRef, page->buttons[2]);
	EXPECT_EQ(page->ResetButtonRef, page->buttons[5]);
	ASSERT_EQ(page->underlays.count, 2u);
	EXPECT_FLOAT_EQ(page->underlays[1]->width, page->buttons[0]->width + 160.0f) << "around Back alone";
}

TEST_F(CRTMenuGL, WithTheSimulationOffNeitherKeysNorClicksReachTheTunersOrResetUntilOneFlip)
{
	// Set before the page is opened, so the page meets the simulation already off.
	SwitchCRTSim(false);
	ASSERT_NE(OpenPage(), nullptr);
	// With the four rows between them out of reach, Up from Back lands directly on the switch.
	Tap(XK_Up);
	ASSERT_EQ(SelectedText(), "< CRT Simulation: Off >");
	Tap(XK_Down);
	EXPECT_EQ(page->selectedIndex, 0) << "Down from the switch skips to Back";
	Tap(XK_Up);
	EXPECT_EQ(page->selectedIndex, 1);
	for (const char* name : TUNERS_AND_RESET)
	{
		SCOPED_TRACE(name);
		// Clicks the widget although it cannot be selected; the checks below show that the click
		// neither opened a page nor moved the selection off the switch.
		for (NMenuButton* button : page->buttons)
			if (button->name == NHashedString(name))
				ClickOn(button);
		Settle();
		EXPECT_EQ(Top<HalcyraCRTMenu>(), page) << "nothing opened";
		EXPECT_EQ(page->selectedIndex, 1) << "nor selected";
	}
	Tap(XK_Left);
	EXPECT_TRUE(halcyra->CRTSim);
	EXPECT_EQ(SelectedText(), "< CRT Simulation: On >");
	// Starts from the switch at index 1, so four presses of Down pass the three tuners and end on
	// Reset.
	for (const char* name : TUNERS_AND_RESET)
	{
		Tap(XK_Down);
		EXPECT_EQ(Selected()->name, NHashedString(name)) << "reachable at once";
	}
	ClickOn(page->buttons[3]);
	EXPECT_EQ(page->selectedIndex, 3) << "and by the mouse";
}

TEST_F(CRTMenuGL, AFlipSwitchesThePictureAtOnceAndTurningTheTelevisionOnTurnsTheRedCyanModeOff)
{
	// Turning the red-cyan mode on has already turned the television off, as the next check
	// confirms. The flip below then has to reverse both.
	ASSERT_TRUE(
	    NBaseGame::PrefsFile.SetVariableValue(NHashedString("Video"), NHashedString("Anaglyph3D"), "true"));
	ASSERT_FALSE(halcyra->CRTSim);
	ASSERT_NE(OpenPage(), nullptr);
	const Picture flat = DrawFrame();
	// One press is enough to reach the switch, since the tuners and Reset are skipped while the
	// simulation is off.
	Tap(XK_Up);
	Tap(XK_Right);
	EXPECT_TRUE(halcyra->CRTSim);
	EXPECT_FALSE(halcyra->Anaglyph3D);
	const Picture television = DrawFrame();
	EXPECT_GT(Differing(flat, television), (int)flat.pixels.size() / 4) << "the television in the window";
	Tap(XK_Return);
	EXPECT_TRUE(halcyra->CRTSim) << "Enter on the switch changes nothing";
	EXPECT_EQ(Top<HalcyraCRTMenu>(), page);
}

TEST_F(CRTMenuGL, ResetYesRestoresFOVAndTheTelevisionsSectionsWithTheirCallbacksNoAndCancelKeepThem)
{
	NConfigFile& prefs = NBaseGame::PrefsFile;
	const struct
	{
		const char* section;
		const char* key;
		const char* changed;
		// The config line expected after the reset. Tint has none: its reset is checked only in
		// memory, by its value no longer being the changed one.
		const char* written;
	} prefsChanged[] = {
	    {"", "FOV", "44", "FOV: 30.000000"},
	    {"CRT", "Sat", "2.5", "Sat: 1.350000"},
	    {"CRT", "PersColor", "0.5, 0.5, 0.5, 0.5", "PersColor: 1.000000, 0.750000, 0.600000, 0.000000"},
	    {"NTSC", "Tint", "1.5", ""},
	    {"Lighting", "ShowBorder", "false", "ShowBorder: true"},
	    {"Lighting", "SpecularPower", "100", "SpecularPower: 50.000000"},
	};
	// The FOV row names no section and is passed with gNullStr instead of a hashed name.
	for (const auto& p : prefsChanged)
		ASSERT_TRUE(prefs.SetVariableValue(p.section[0] ? NHashedString(p.section) : gNullStr,
		                                   NHashedString(p.key), p.changed))
		    << p.key;
	// Two preferences from sections that this Reset must leave alone, changed so that a reset
	// reaching too far would show.
	ASSERT_TRUE(prefs.SetVariableValue(NHashedString("Anaglyph"), NHashedString("RedTint"), "0.5"));
	ASSERT_TRUE(prefs.SetVariableValue(NHashedString("Audio"), NHashedString("Reverb"), "false"));
	// The changed ShowBorder has hidden the mesh. Seeing it visible after Yes therefore proves
	// that the callback ran, not just that the value changed.
	ASSERT_FALSE(halcyra->monitorMesh->visible);
	const float changedTint = halcyra->Tint;
	ASSERT_NE(OpenPage(), nullptr);
	// No and Cancel come first, while there are changed values for them to keep. Yes leaves this
	// page open, unlike Reset on the anaglyph page.
	for (const char* answer : {"No", "Cancel", "Yes"})
	{
		SCOPED_TRACE(answer);
		AskReset();
		EXPECT_TRUE(TuningShown()) << "the page lives under the question";
		Answer(answer);
		EXPECT_EQ(Top<HalcyraCRTMenu>(), page) << "back on the page";
		if (std::string(answer) != "Yes")
		{
			EXPECT_EQ(halcyra->FOV, 44.0f);
			EXPECT_EQ(halcyra->Tint, changedTint);
		}
	}
	EXPECT_EQ(halcyra->FOV, 30.0f);
	EXPECT_EQ(halcyra->Sat, 1.35f);
	EXPECT_NE(halcyra->Tint, changedTint);
	EXPECT_TRUE(halcyra->monitorMesh->visible) << "the border's callback ran";
	EXPECT_TRUE(halcyra->CRTSim);
	EXPECT_EQ(halcyra->RedTint, 0.5f) << "the anaglyph section stays";
	EXPECT_FALSE(halcyra->Reverb) << "the audio section stays";
	// Read only after the checks in memory, since it quits the game.
	const std::string config = QuitAndReadConfig();
	for (const auto& p : prefsChanged)
	{
		if (p.written[0])
		{
			EXPECT_EQ(ConfigLine(config, p.section, p.key), p.written);
		}
	}
	EXPECT_EQ(ConfigLine(config, "Anaglyph", "RedTint"), "RedTint: 0.500000");
	EXPECT_EQ(ConfigLine(config, "Video", "CRTSim"), "CRTSim: true");
}

TEST_F(CRTMenuGL, TheTuningPictureAndTheFlagLastWhileThePageAndItsTunerPagesLiveAndNoBackdropDimsThePicture)
{
	AddStrip();
	// Taken with the root on top, so its backdrop is included; it is compared again after the page
	// is left.
	const int dimmed = Strip();
	ASSERT_TRUE(TuningHidden());
	ASSERT_FALSE(halcyra->crtMenuOpen);
	ASSERT_NE(OpenPage(), nullptr);
	EXPECT_TRUE(TuningShown());
	EXPECT_TRUE(halcyra->crtMenuOpen);
	const int undimmed = Strip();
	EXPECT_GT(undimmed, dimmed + 60) << "the root's backdrop gone";
	const Picture tuning = DrawFrame();
	// The quads are hidden by hand to draw the same scene without them, so the difference between
	// the two frames is the tuning picture itself. They are shown again below because the later
	// checks expect them visible.
	for (int quad : {HalcyraGame::TUNER_BACK_QUAD, HalcyraGame::TUNER_BALL_QUAD})
		halcyra->featureQuads[quad]->visible = false;
	EXPECT_GT(Differing(tuning, DrawFrame()), 100) << "the tuning picture in the window";
	for (int quad : {HalcyraGame::TUNER_BACK_QUAD, HalcyraGame::TUNER_BALL_QUAD})
		halcyra->featureQuads[quad]->visible = true;

	AskReset();
	EXPECT_EQ(Strip(), undimmed) << "nor under the question";
	// Escape closes only the question; the page stays on top for the tuner loop.
	Tap(XK_Escape);
	Settle();
	const struct
	{
		const char* button;
		// A dynamic_cast needs its type at compile time, so each row brings its own test for its
		// page and one loop can serve all three.
		std::function<bool(NGameMenu*)> isItsPage;
	} tuners[] = {
	    {"TunerButton_Shape", [](NGameMenu* m) { return dynamic_cast<CRTTunerMenu_Shape*>(m) != nullptr; }},
	    {"TunerButton_Color", [](NGameMenu* m) { return dynamic_cast<CRTTunerMenu_Color*>(m) != nullptr; }},
	    {"TunerButton_Lighting",
	     [](NGameMenu* m) { return dynamic_cast<CRTTunerMenu_Lighting*>(m) != nullptr; }},
	};
	for (const auto& tuner : tuners)
	{
		SCOPED_TRACE(tuner.button);
		ASSERT_TRUE(SelectByKeys(tuner.button));
		Tap(XK_Return);
		Settle();
		ASSERT_TRUE(tuner.isItsPage(menus->TopMenu()));
		EXPECT_GT(menus->TopMenu()->buttons.count, 2u) << "its sliders set up";
		EXPECT_TRUE(TuningShown());
		EXPECT_TRUE(halcyra->crtMenuOpen);
		EXPECT_EQ(Strip(), undimmed) << "under the tuner page";
		Tap(XK_Escape);
		Settle();
		EXPECT_EQ(Top<HalcyraCRTMenu>(), page) << "back on the page";
		EXPECT_TRUE(TuningShown());
		EXPECT_EQ(Strip(), undimmed);
	}

	Tap(XK_Escape);
	Settle();
	EXPECT_NE(Top<HalcyraOptionsMenu>(), nullptr);
	EXPECT_TRUE(TuningHidden());
	EXPECT_FALSE(halcyra->crtMenuOpen);
	EXPECT_EQ(Strip(), dimmed) << "the root's backdrop back";
	menus->CloseAll(MenuNavigation_Back);
	Settle();
	ASSERT_TRUE(menus->Empty());
	// Ties the earlier value to play itself: the picture under the page was as bright as with no
	// menu at all.
	EXPECT_EQ(Strip(), undimmed) << "the page showed the picture as play does";
}

TEST_F(CRTMenuGL, TheBackdropFadesAwayAsThePageArrivesAndBackAsItLeaves)
{
	ASSERT_TRUE(SelectByKeys("CRT"));
	// The key is pressed here directly and the frames run one by one below, so that the opacity
	// can be sampled during the transition.
	Tap(XK_Return);
	std::vector<float> arriving;
	// Sampling before each frame catches the value from before the fade as the first entry. The
	// limit of 32 frames ends the loop even if the menus never come to rest.
	for (int frame = 0; frame < 32 && !menus->AtRest(); ++frame)
	{
		arriving.push_back(menus->GetOpacityForBackdrop());
		Frame();
	}
	ASSERT_NE(Top<HalcyraCRTMenu>(), nullptr);
	EXPECT_EQ(menus->GetOpacityForBackdrop(), 0.0f) << "none while shown";
	ASSERT_GE(arriving.size(), 3u);
	EXPECT_EQ(arriving.front(), 1.0f) << "the root's, before its fade out";
	int between = 0;
	// Each sample may equal the one before it but not exceed it, and at least one has to lie
	// strictly between 0 and 1.
	for (size_t i = 1; i < arriving.size(); ++i)
	{
		EXPECT_LE(arriving[i], arriving[i - 1]) << i;
		between += arriving[i] > 0.0f && arriving[i] < 1.0f;
	}
	EXPECT_GT(between, 0) << "a fade, not a jump";
	Tap(XK_Escape);
	std::vector<float> leaving;
	for (int frame = 0; frame < 32 && !menus->AtRest(); ++frame)
	{
		leaving.push_back(menus->GetOpacityForBackdrop());
		Frame();
	}
	EXPECT_EQ(menus->GetOpacityForBackdrop(), 1.0f) << "the root's again";
	int rising = 0;
	// Asks for less than the way in: some step has to rise, and the check above has already fixed
	// the end at 1.
	for (size_t i = 1; i < leaving.size(); ++i)
		rising += leaving[i] > leaving[i - 1];
	EXPECT_GT(rising, 0);
}

TEST_F(CRTMenuGL, WithoutTheTuningQuadsThePageStillSwitchesOpensAndCloses)
{
	// The pointers are kept so that the slots can be filled again before the test ends.
	FrameQuad* kept[] = {halcyra->featureQuads[HalcyraGame::TUNER_BACK_QUAD],
	                     halcyra->featureQuads[HalcyraGame::TUNER_BALL_QUAD]};
	// Emptied before the page opens, so that opening, flipping and closing all run with null
	// slots.
	halcyra->featureQuads[HalcyraGame::TUNER_BACK_QUAD] = nullptr;
	halcyra->featureQuads[HalcyraGame::TUNER_BALL_QUAD] = nullptr;
	ASSERT_NE(OpenPage(), nullptr);
	EXPECT_TRUE(halcyra->crtMenuOpen);
	ASSERT_TRUE(SelectByKeys("SpinnerButton_CRT_SIM"));
	Tap(XK_Left);
	EXPECT_FALSE(halcyra->CRTSim);
	Tap(XK_Escape);
	Settle();
	EXPECT_NE(Top<HalcyraOptionsMenu>(), nullptr);
	EXPECT_FALSE(halcyra->crtMenuOpen);
	halcyra->featureQuads[HalcyraGame::TUNER_BACK_QUAD] = kept[0];
	halcyra->featureQuads[HalcyraGame::TUNER_BALL_QUAD] = kept[1];
	// The quads were out of the page's reach throughout, so they are still as hidden as before.
	EXPECT_FALSE(kept[0]->visible);
}

TEST_F(CRTMenuGL, EnterOnBackEscapeAPadsBAndAClickOnBackReturnToTheRoot)
{
	SelectedController pad("CRT Pad");
	for (LeaveWay way : {ENTER_ON_BACK, ESCAPE, PAD_B, CLICK_ON_BACK})
	{
		SCOPED_TRACE(LeaveName(way));
		// Opened anew in each round, because every way of leaving ends on the root.
		ASSERT_NE(OpenPage(), nullptr);
		Leave(way, pad);
		EXPECT_NE(Top<HalcyraOptionsMenu>(), nullptr);
		EXPECT_FALSE(halcyra->crtMenuOpen);
	}
}
