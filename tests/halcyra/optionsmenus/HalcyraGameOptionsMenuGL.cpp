/*
 * Checks a page of four on/off spinners through real input, comparing the bool in the running game
 * with the spinner's text and, for the minimap, with the pixels drawn. The fixture sets the four
 * bools before it opens the page, so the texts start from known values and the tests flip from
 * there. ROWS ties each spinner's name to its bool and its two texts. The page pointer holds for
 * the page SetUp opened and must be fetched again once that page has been left.
 */
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <string>

#include "FrameQuad.h"
#include "HalcyraGameOptionsMenu.h"
#include "HalcyraOptionsMenu.h"
#include "NLocMgr.h"
#include "NMenuButton.h"
#include "NMenuUnderlay.h"
#include "OptionsMenuGL.h"
#include "SelectedController.h"

// The game's own options page opened from the pause menu in play: four switches that act on the
// running game the moment they flip, by keys, clicks on their halves and a pad's D-pad.

namespace
{
class GameOptionsGL : public OptionsMenuGL
{
protected:
	void SetUp() override
	{
		OptionsMenuGL::SetUp();
		// Each starts from the value it does not ship with, so a flip can only be the page's.
		halcyra->AltDownJump = true;
		halcyra->OpaqueDialogBoxes = true;
		halcyra->ShowMinimap = false;
		halcyra->ShowInteractPrompts = false;
		// The bool was written directly, not by a flip, so its callback is run by hand; the
		// minimap test relies on the quads being hidden at the start.
		HalcyraGame::ConfigCallback_Minimap();
		OpenOptionsFromPause();
		OpenEntry("Game");
		page = Top<HalcyraGameOptionsMenu>();
		// A fatal failure inside SetUp keeps googletest from running the test body, so the tests
		// may use page without a null check.
		ASSERT_NE(page, nullptr);
	}
	void TearDown() override
	{
		// The altered strings sit in a singleton, not in the fixture, so without this they could
		// carry over into later tests.
		NLocMgr::GetInstance()->ClearAlterations();
		OptionsMenuGL::TearDown();
	}
	bool MinimapShown() const
	{
		bool shown = true;
		for (int quad : {HalcyraGame::MINIMAP_BACK_QUAD, HalcyraGame::MINIMAP_CONTENT_QUAD,
		                 HalcyraGame::MINIMAP_INDICATOR_QUAD})
			shown = shown && halcyra->featureQuads[quad] && halcyra->featureQuads[quad]->visible;
		return shown;
	}
	// The game frame's top right corner, where the minimap lies.
	std::vector<NColor8> Corner()
	{
		Frame();
		const Picture frame = TargetPicture(halcyra->cleanFrame);
		std::vector<NColor8> corner;
		for (int y = 16; y < 48; ++y)
			for (int x = 200; x < 240; ++x)
				corner.push_back(frame.At(x, y));
		return corner;
	}

	HalcyraGameOptionsMenu* page = nullptr;
};

struct Row
{
	const char* name;
	bool HalcyraGame::*field;
	const char* startText;
	const char* flippedText;
};
// The start texts match the values SetUp writes: true for the first two, false for the last two.
// The order counts too, as the layout test expects row i at button i + 1.
const Row ROWS[] = {
    {"SpinnerButton_ALT_DOWN_JUMP", &HalcyraGame::AltDownJump, "< Drop Through: Down + Jump >",
     "< Drop Through: Press Down >"},
    {"SpinnerButton_DIALOG", &HalcyraGame::OpaqueDialogBoxes, "< Dialog Boxes: Black >",
     "< Dialog Boxes: Room Colour >"},
    {"SpinnerButton_MINIMAP", &HalcyraGame::ShowMinimap, "< Minimap: Off >", "< Minimap: On >"},
    {"SpinnerButton_PROMPTS", &HalcyraGame::ShowInteractPrompts, "< Interact Prompts: Off >",
     "< Interact Prompts: On >"},
};

std::string Describe(NColor8 c)
{
	return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

bool Differ(const std::vector<NColor8>& a, const std::vector<NColor8>& b)
{
	// A pixel counts once however many of its channels differ. More than 100 of the corner's 40 x
	// 32 = 1280 must change, so a few stray pixels do not pass for the minimap. Both vectors need
	// the same length, since a's size bounds the loop.
	int differing = 0;
	for (size_t i = 0; i < a.size(); ++i)
		differing += a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b;
	return differing > 100;
}
} // namespace

TEST_F(GameOptionsGL, BackThenFourSpinnersInRowsTheirPanelAtLeast960WideAndBacksOwn)
{
	ASSERT_EQ(page->buttons.count, 5u);
	EXPECT_EQ(page->buttons[0]->name, NHashedString());
	EXPECT_EQ(page->buttons[0]->y, 640.0f);
	for (int i = 0; i < 4; ++i)
	{
		SCOPED_TRACE(ROWS[i].name);
		const NMenuButton* spinner = page->buttons[(unsigned int)i + 1];
		EXPECT_EQ(spinner->name, NHashedString(ROWS[i].name));
		EXPECT_EQ(spinner->x, 512.0f);
		EXPECT_EQ(spinner->y, 256.0f + 64.0f * (float)i);
		EXPECT_STREQ(spinner->text.GetText(), ROWS[i].startText) << "the game's value when the page opened";
	}
	ASSERT_EQ(page->underlays.count, 2u);
	EXPECT_EQ(page->underlays[0]->width, 960.0f) << "the texts are shorter: widened";
	EXPECT_NEAR(page->underlays[0]->x, 512.0f, 1.0f);
	EXPECT_FLOAT_EQ(page->underlays[1]->width, page->buttons[0]->width + 160.0f) << "around Back alone";
	EXPECT_EQ(page->selectedIndex, 0) << "Back selected first";
	// Near both ends of the 960 units, between two rows, the window shows the panel where the
	// root's narrower one left the picture.
	for (float x : {48.0f, 976.0f})
	{
		SCOPED_TRACE(x);
		// A panel 960 wide centred on 512 spans 32 to 992, so 48 and 976 lie 16 units inside its
		// edges; 352 is midway between the rows at 320 and 384.
		const NColor8 panel = WindowAt(NVec2(x, 352.0f));
		Tap(XK_Escape);
		Settle();
		const NColor8 root = WindowAt(NVec2(x, 352.0f));
		EXPECT_NE(Describe(panel), Describe(root));
		OpenEntry("Game");
		page = Top<HalcyraGameOptionsMenu>();
		ASSERT_NE(page, nullptr);
	}
}

TEST_F(GameOptionsGL, OneLeftShowsTheMinimapAtOnceUnderTheMenusAndTwoFlipsRestoreValueAndText)
{
	ASSERT_FALSE(MinimapShown());
	const std::vector<NColor8> hidden = Corner();
	ASSERT_TRUE(SelectByKeys("SpinnerButton_MINIMAP"));
	Tap(XK_Left);
	EXPECT_TRUE(halcyra->ShowMinimap);
	EXPECT_EQ(SelectedText(), "< Minimap: On >");
	EXPECT_TRUE(MinimapShown()) << "with the pause and options pages still open";
	EXPECT_TRUE(Differ(hidden, Corner())) << "drawn into the game frame";
	Tap(XK_Right);
	EXPECT_FALSE(halcyra->ShowMinimap);
	EXPECT_EQ(SelectedText(), "< Minimap: Off >");
	EXPECT_FALSE(MinimapShown());
}

TEST_F(GameOptionsGL, LeftRightClicksOnEitherHalfAndThePadsDPadEachFlipTheirSwitchInTheRunningGame)
{
	SelectedController pad("Game Options Pad");
	for (const Row& row : ROWS)
	{
		SCOPED_TRACE(row.name);
		ASSERT_TRUE(SelectByKeys(row.name));
		const bool start = halcyra->*row.field;
		NMenuButton* spinner = Selected();
		bool expected = start;
		// With two values either direction flips, and six ways make an even number of flips:
		// AltDownJump goes from true to false, true, false, true, false and back to true. So the
		// Enter check below can compare with start.
		for (SpinWay way : {SPIN_LEFT, SPIN_RIGHT, CLICK_LEFT_HALF, CLICK_RIGHT_HALF, PAD_LEFT, PAD_RIGHT})
		{
			SCOPED_TRACE(SpinName(way));
			Spin(spinner, way, pad);
			expected = !expected;
			EXPECT_EQ(halcyra->*row.field, expected);
			EXPECT_EQ(SelectedText(), expected == start ? row.startText : row.flippedText);
			EXPECT_EQ(Selected(), spinner) << "the selection stays on the spinner";
		}
		Tap(XK_Return);
		EXPECT_EQ(halcyra->*row.field, start) << "Enter on a spinner changes nothing";
		EXPECT_EQ(Top<HalcyraGameOptionsMenu>(), page);
	}
}

TEST_F(GameOptionsGL, EnterOnBackEscapeAPadsBAndAClickOnBackReturnToTheRootKeepingTheFlips)
{
	SelectedController pad("Game Options Leaving Pad");
	for (LeaveWay way : {ENTER_ON_BACK, ESCAPE, PAD_B, CLICK_ON_BACK})
	{
		SCOPED_TRACE(LeaveName(way));
		if (!Top<HalcyraGameOptionsMenu>())
			OpenEntry("Game");
		ASSERT_NE(Top<HalcyraGameOptionsMenu>(), nullptr);
		ASSERT_TRUE(SelectByKeys("SpinnerButton_PROMPTS"));
		// Starting from false, the four passes leave with true, false, true and false, so both
		// values are seen to survive leaving.
		const bool flipped = !halcyra->ShowInteractPrompts;
		Tap(XK_Left);
		Leave(way, pad);
		EXPECT_NE(Top<HalcyraOptionsMenu>(), nullptr) << "no question asked";
		EXPECT_EQ(halcyra->ShowInteractPrompts, flipped);
	}
}

TEST_F(GameOptionsGL, APercentSignInTheStringsIsShownAsItStands)
{
	NLocMgr* loc = NLocMgr::GetInstance();
	// The page is already open with its old texts, so the new strings show once the flip composes
	// the text again. Taken as a printf format, %s, %n and %d would each consume an argument; here
	// they must come out unchanged.
	ASSERT_TRUE(loc->AlterString(NHashedString("HalcyraMenus"), NHashedString("GameOptions"),
	                             NHashedString("ShowMinimap"), "Minimap", "Map %s%n%d"));
	ASSERT_TRUE(loc->AlterString(NHashedString("HalcyraMenus"), NHashedString("GameOptions"),
	                             NHashedString("On"), "On", "100%"));
	ASSERT_TRUE(SelectByKeys("SpinnerButton_MINIMAP"));
	Tap(XK_Left);
	EXPECT_EQ(SelectedText(), "< Map %s%n%d: 100% >");
}
