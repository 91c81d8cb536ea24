/*
 * Works the anaglyph page by keys, mouse and pad, then compares the game's fields, the page's
 * widgets and the drawn frame. SetUp leaves the page open over the options root and the pause menu
 * and keeps a pointer to it. Closing the page ends the use of that pointer, so a test that opens
 * it again has to fetch both the page and its sliders anew.
 */
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <string>

#include "AnaglyphMenu.h"
#include "HalcyraOptionsMenu.h"
#include "NConfigFile.h"
#include "NConfigSlider.h"
#include "NDefaultConfirmationMenu.h"
#include "NLocMgr.h"
#include "NMenuButton.h"
#include "NMenuUnderlay.h"
#include "NRenderPass.h"
#include "NRenderer.h"
#include "OptionsMenuGL.h"
#include "SelectedController.h"

// The red-cyan 3D page opened through the game's options root from the pause menu in play: its
// switches act on the picture at once, its sliders grade it, Reset asks, and no backdrop dims the
// picture behind it.

namespace
{
class AnaglyphMenuGL : public OptionsMenuGL
{
protected:
	void SetUp() override
	{
		OptionsMenuGL::SetUp();
		OpenOptionsFromPause();
		OpenEntry("Anaglyph");
		page = Top<AnaglyphMenu>();
		ASSERT_NE(page, nullptr);
	}
	void TearDown() override
	{
		// Takes back the string altered by the last test. Done here and not in the test body, it
		// also runs when an ASSERT ends that test early.
		NLocMgr::GetInstance()->ClearAlterations();
		OptionsMenuGL::TearDown();
	}
	static bool PassEnabled(const char* name)
	{
		NRenderPass* pass = NRenderer::Instance->GetRenderPass(NHashedString(name));
		// A name without a pass counts as disabled, so a check for true also proves that the pass
		// exists.
		return pass && pass->enabled;
	}
	NConfigSlider* SliderOf(const char* key) const
	{
		// Labels and plain buttons share this list with the sliders; the cast gives null for them
		// and they are passed over. Without a match the result is null, which callers assert
		// against before use.
		for (NMenuButton* button : page->buttons)
			if (NConfigSlider* slider = dynamic_cast<NConfigSlider*>(button);
			    slider && slider->key == NHashedString(key))
				return slider;
		return nullptr;
	}
	// The grading values, in the order of the sliders, then EyeSwap.
	std::string Grading() const
	{
		// std::to_string writes six decimals, so two gradings compare equal as text when they
		// agree to that precision; 0.875 reads "0.875000".
		return std::to_string(halcyra->Desaturation) + " " + std::to_string(halcyra->Brightness) + " " +
		       std::to_string(halcyra->RedTint) + " " + std::to_string(halcyra->BlueTint) + " " +
		       std::to_string(halcyra->BackgroundDimming) + (halcyra->EyeSwap ? " swapped" : " plain");
	}

	AnaglyphMenu* page = nullptr;
};
} // namespace

TEST_F(AnaglyphMenuGL, WidgetsInTheirOrderAndRowsUnderTwoPanelsTheLowerOne960Wide)
{
	// Five single widgets leave 15 for the five slider groups, three widgets to each.
	ASSERT_EQ(page->buttons.count, 20u) << "Back, two spinners, Reset, the hint, five slider groups";
	ExpectButtons(*page, {{"", 672.0f, "Back"},
	                      {"SpinnerButton_ANAGLYPH", 96.0f, "< Red-Cyan 3D: Off >"},
	                      {"SpinnerButton_EYE_SWAP", 160.0f, "< Swap Eyes: Off >"},
	                      {"ResetButton", 608.0f, "Reset to Defaults"},
	                      {"", 544.0f, " "}});
	EXPECT_FALSE(page->buttons[4]->Selectable()) << "the hint";
	const char* keys[] = {"Desaturation", "Brightness", "RedTint", "BlueTint", "BackgroundDimming"};
	for (int i = 0; i < 5; ++i)
	{
		const NConfigSlider* slider = SliderOf(keys[i]);
		ASSERT_NE(slider, nullptr) << keys[i];
		// Rows 28 apart, from 320 for Desaturation to 432 for BackgroundDimming.
		EXPECT_EQ(slider->y, 320.0f + 28.0f * (float)i);
		EXPECT_EQ(slider->x, 400.0f);
	}
	ASSERT_EQ(page->underlays.count, 2u) << "added before the sliders, which have none";
	EXPECT_EQ(page->underlays[1]->width, 960.0f);
	EXPECT_TRUE(page->cancelHandled);
}

TEST_F(AnaglyphMenuGL, SpinningTheModeOnTurnsTheTelevisionOffAtOnceAndThePageStaysOpen)
{
	// The television has to be on at the start, or finding it off after the spin would prove
	// nothing.
	ASSERT_TRUE(halcyra->CRTSim);
	const Picture television = DrawFrame();
	ASSERT_TRUE(SelectByKeys("SpinnerButton_ANAGLYPH"));
	Tap(XK_Right);
	EXPECT_TRUE(halcyra->Anaglyph3D);
	EXPECT_FALSE(halcyra->CRTSim) << "the later switched on wins";
	EXPECT_FALSE(PassEnabled("NTSC Pass"));
	EXPECT_TRUE(PassEnabled("Clear Pass (3D)")) << "both eyes drawn";
	EXPECT_EQ(SelectedText(), "< Red-Cyan 3D: On >");
	EXPECT_EQ(Top<AnaglyphMenu>(), page);
	const Picture stereo = DrawFrame();
	int differing = 0;
	// A pixel counts once if its red or its blue changed; green is not compared.
	for (size_t i = 0; i < stereo.pixels.size(); ++i)
		differing +=
		    stereo.pixels[i].r != television.pixels[i].r || stereo.pixels[i].b != television.pixels[i].b;
	EXPECT_GT(differing, (int)stereo.pixels.size() / 4) << "the window shows another picture";
	Tap(XK_Left);
	EXPECT_FALSE(halcyra->Anaglyph3D) << "Left flips it back";
	EXPECT_FALSE(PassEnabled("Clear Pass (3D)"));
}

TEST_F(AnaglyphMenuGL, EyeSwapChangesItsPreferenceWhileTheModeIsOffAndClicksAndThePadFlipBothSpinners)
{
	SelectedController pad("Anaglyph Spin Pad");
	ASSERT_FALSE(halcyra->Anaglyph3D);
	// Swap Eyes comes first, while the mode is still off, so its flips are seen to work without
	// the mode.
	for (const char* name : {"SpinnerButton_EYE_SWAP", "SpinnerButton_ANAGLYPH"})
	{
		SCOPED_TRACE(name);
		ASSERT_TRUE(SelectByKeys(name));
		NMenuButton* spinner = Selected();
		// A pointer to member lets one loop body check whichever field the spinner owns.
		bool HalcyraGame::*field =
		    std::string(name) == "SpinnerButton_EYE_SWAP" ? &HalcyraGame::EyeSwap : &HalcyraGame::Anaglyph3D;
		bool expected = false;
		// Four flips run true, false, true, false. The even number brings the field back to false,
		// which the check after Enter relies on.
		for (SpinWay way : {CLICK_LEFT_HALF, CLICK_RIGHT_HALF, PAD_LEFT, PAD_RIGHT})
		{
			Spin(spinner, way, pad);
			expected = !expected;
			EXPECT_EQ(halcyra->*field, expected) << SpinName(way);
		}
		Tap(XK_Return);
		EXPECT_FALSE(halcyra->*field) << "Enter changes nothing";
		EXPECT_EQ(Top<AnaglyphMenu>(), page);
	}
}

TEST_F(AnaglyphMenuGL, ASpinAfterTheConsoleChangedThePreferenceFlipsTheValueAsItIsNow)
{
	ASSERT_TRUE(SelectByKeys("SpinnerButton_EYE_SWAP"));
	ASSERT_FALSE(page->EyeSwapSetting);
	// Written to the preferences without the page taking part. Flipping the page's earlier false
	// would give true; flipping the current true gives the false expected below.
	ASSERT_TRUE(
	    NBaseGame::PrefsFile.SetVariableValue(NHashedString("Anaglyph"), NHashedString("EyeSwap"), "true"));
	Tap(XK_Left);
	EXPECT_FALSE(halcyra->EyeSwap) << "off from the console's on, not on again from the page's copy";
	EXPECT_EQ(SelectedText(), "< Swap Eyes: Off >");
}

TEST_F(AnaglyphMenuGL, ResetYesRestoresTheGradingAndClosesBothPagesNoAndCancelKeepEverything)
{
	NConfigFile& prefs = NBaseGame::PrefsFile;
	const NHashedString section("Anaglyph");
	for (const char* key : {"Desaturation", "Brightness", "RedTint", "BlueTint", "BackgroundDimming"})
		ASSERT_TRUE(prefs.SetVariableValue(section, NHashedString(key), "0.5"));
	ASSERT_TRUE(prefs.SetVariableValue(section, NHashedString("EyeSwap"), "true"));
	halcyra->Anaglyph3D = true;
	// Assigning the field runs nothing by itself, so the callback is called by hand to put the
	// mode into effect.
	HalcyraGame::ConfigCallback_Anaglyph3D();
	const std::string changed = Grading();
	// Yes has to come last: it closes the page, and the other two answers need it open to ask
	// again.
	for (const char* answer : {"No", "Cancel", "Yes"})
	{
		SCOPED_TRACE(answer);
		AskReset();
		Answer(answer);
		if (std::string(answer) != "Yes")
		{
			EXPECT_EQ(Grading(), changed);
			EXPECT_EQ(Top<AnaglyphMenu>(), page) << "the page open";
		}
	}
	// In the order of Grading: Desaturation, Brightness, RedTint, BlueTint, BackgroundDimming,
	// then the eyes.
	EXPECT_EQ(Grading(), "0.875000 0.500000 0.000000 -0.250000 1.000000 plain");
	EXPECT_TRUE(halcyra->Anaglyph3D) << "the mode is not in the section";
	EXPECT_NE(Top<HalcyraOptionsMenu>(), nullptr) << "the question and the page closed";
	EXPECT_EQ(menus->menuStack.count, 2u) << "the root over the pause menu";
}

TEST_F(AnaglyphMenuGL, NeitherThePageNorItsQuestionDimThePictureBehindThem)
{
	AddStrip();
	// Measured with the page already open. That this really is the undimmed picture is shown only
	// at the end, when the same value is read with no menu left.
	const int undimmed = Strip();
	Tap(XK_Escape);
	Settle();
	ASSERT_NE(Top<HalcyraOptionsMenu>(), nullptr);
	EXPECT_LT(Strip(), undimmed - 60) << "the root's backdrop darkens it";
	OpenEntry("Anaglyph");
	ASSERT_NE(Top<AnaglyphMenu>(), nullptr);
	EXPECT_EQ(Strip(), undimmed);
	AskReset();
	EXPECT_EQ(Strip(), undimmed) << "under the question too";
	menus->CloseAll(MenuNavigation_Back);
	Settle();
	ASSERT_TRUE(menus->Empty());
	EXPECT_EQ(Strip(), undimmed) << "as in play without a menu";
}

TEST_F(AnaglyphMenuGL, BothTintsSnapToNoTintAsTheirKnobIsDraggedAcrossIt)
{
	for (const char* key : {"RedTint", "BlueTint"})
	{
		SCOPED_TRACE(key);
		ASSERT_TRUE(
		    NBaseGame::PrefsFile.SetVariableValue(NHashedString("Anaglyph"), NHashedString(key), "-0.5"));
		// The page is closed and opened again after the value is written, and the pointer fetched
		// again, because the old one belongs to the page just closed.
		Tap(XK_Escape);
		Settle();
		OpenEntry("Anaglyph");
		page = Top<AnaglyphMenu>();
		ASSERT_NE(page, nullptr);
		NConfigSlider* slider = SliderOf(key);
		ASSERT_NE(slider, nullptr);
		PointAt(NVec2(slider->left + slider->knobPosition, slider->y));
		input.PressButton(1);
		Frame();
		// A pixel at a time across the middle: the knob rests on 0 over a span, as no tint is a notch.
		int atZero = 0;
		// Starts left of the middle at -0.5 and ends once the value reaches 0.2, or after 40
		// pixels if it never does.
		for (int pixel = 0; pixel < 40 && slider->GetValue() < 0.2f; ++pixel)
		{
			input.MoveBy(1, 0);
			Frame();
			// The exact comparison is intended: a knob without a notch would move on with each
			// pixel and read exactly 0 for one step at most, while the test asks for two.
			atZero += slider->GetValue() == 0.0f;
		}
		EXPECT_GE(atZero, 2);
		// Ends the drag before the next round sends Escape.
		input.ReleaseButton(1);
		Frame();
	}
}

TEST_F(AnaglyphMenuGL, BackEscapeAPadsBAndAClickOnBackCloseThePageOntoTheRoot)
{
	SelectedController pad("Anaglyph Pad");
	for (LeaveWay way : {ENTER_ON_BACK, ESCAPE, PAD_B, CLICK_ON_BACK})
	{
		SCOPED_TRACE(LeaveName(way));
		// SetUp's page serves the first round; each later round starts on the root, where the last
		// one left it.
		if (!Top<AnaglyphMenu>())
			OpenEntry("Anaglyph");
		ASSERT_NE(Top<AnaglyphMenu>(), nullptr);
		Leave(way, pad);
		EXPECT_NE(Top<HalcyraOptionsMenu>(), nullptr);
	}
}

TEST_F(AnaglyphMenuGL, APercentSignInTheStringsIsShownAsItStands)
{
	// Both sequences are printf conversions. Used as a format, the label would have %s read an
	// argument that was not passed and %n write through one; used as plain text, it comes out
	// unchanged.
	ASSERT_TRUE(NLocMgr::GetInstance()->AlterString(NHashedString("HalcyraMenus"),
	                                                NHashedString("GameOptions"), NHashedString("EyeSwap"),
	                                                "Swap Eyes", "%s%n eyes"));
	ASSERT_TRUE(SelectByKeys("SpinnerButton_EYE_SWAP"));
	// The flip makes the spinner compose its label again, now from the altered string.
	Tap(XK_Left);
	EXPECT_EQ(SelectedText(), "< %s%n eyes: On >");
}
