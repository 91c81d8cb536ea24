/*
 * Drives the demo's idle page inside a running game and checks its text, its keys and its end. A
 * fixture on top of GameMenuGL sets the frame length and demo mode, opens the page through the
 * menu manager and reads back what the menu font was given. The page loses time as frames are
 * stepped, and at zero it asks the manager to close the menus and open the title. Those requests
 * wait in a queue until a frame runs, so the tests settle before they look at the result.
 */
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <string>
#include <vector>

#include "DemoIdleMenu.h"
#include "GameMenuGL.h"
#include "HalcPauseMenu.h"
#include "HalcyraTitleScreenMenu.h"
#include "NDefaultOptionsMenu.h"
#include "NLocMgr.h"
#include "NMenuButton.h"
#include "NMenuLabel.h"
#include "NTickableManager.h"
#include "SelectedController.h"

// The demo's countdown over the game in play, counted on engine frames of a sixteenth of a second:
// what it shows each second, the ways it lets play go on, and its end on the title screen.

namespace
{
const char* const COUNTDOWN = "Back to the title in %d";

class DemoIdleMenuGL : public GameMenuGL
{
protected:
	void SetUp() override
	{
		GameMenuGL::SetUp();
		// Sixteen frames make a second, and a sixteenth is exact in binary, so frame counts turn
		// into seconds without drift. Set after the base SetUp, which provides the game.
		halcyra->fixedEngineDelta = 0.0625f;
		halcyra->DemoMode = true;
	}
	void TearDown() override
	{
		// Runs after a failed assertion too, so a test that stops halfway does not leave its
		// altered countdown text behind; done while the game is still up.
		NLocMgr::GetInstance()->ClearAlterations();
		GameMenuGL::TearDown();
	}
	// The manager takes the page over, so the pointer is good only while the page is on its stack.
	// Settling runs frames, so some of the countdown is already gone on return.
	DemoIdleMenu* Open(bool noResume, float seconds)
	{
		DemoIdleMenu* page = new DemoIdleMenu(noResume, seconds);
		menus->OpenMenu(page, MenuNavigation_Forward);
		Settle();
		return page;
	}
	// The countdown's text as the menu font was given it in the last frame; empty when not drawn.
	std::string Shown() const
	{
		for (const std::string& text : QueuedTexts())
			if (text.rfind("Back to the title in ", 0) == 0)
				return text;
		return "";
	}
	// The game was reset and only its title is open, on its prompt.
	bool OnTheTitle() const
	{
		const HalcyraTitleScreenMenu* title = Top<HalcyraTitleScreenMenu>();
		return title && menus->menuStack.count == 1 && std::string(halcyra->world.loadedMap.GetText()).empty() &&
		       title->PressStartMode && title->PressStartButton;
	}
	// Once the prompt has eased in, the title draws its text (its input's name may be a glyph).
	bool PromptDrawn()
	{
		const HalcyraTitleScreenMenu* title = Top<HalcyraTitleScreenMenu>();
		for (int frame = 0; frame < 120 && title && title->TimeIn < 1.5f; ++frame)
			Steps(1);
		if (!title || !title->PressStartButton)
			return false;
		for (const std::string& text : QueuedTexts())
			if (text.rfind("Press ", 0) == 0)
				return true;
		return false;
	}
	bool InPlay() const { return menus->Empty() && !halcyra->GamePaused() && halcyra->world.loadedMap.GetText()[0] != '\0'; }
};
} // namespace

TEST_F(DemoIdleMenuGL, TheCountdownFillsOnlyItsOneIntegerConversionInAtMost255Bytes)
{
	// 254 one-byte letters and a two-byte UTF-8 character come to 256 bytes, one over the limit,
	// so the whole character goes and 254 bytes remain.
	const std::string x254(254, 'x');
	const struct
	{
		const char* what;
		std::string countdown;
		float seconds;
		std::string shown;
	} cases[] = {
	    {"the shipped text", COUNTDOWN, 5.99f, "Back to the title in 5"},
	    {"truncated toward zero", COUNTDOWN, 0.4f, "Back to the title in 0"},
	    {"time up", COUNTDOWN, -0.5f, "Back to the title in 0"},
	    {"a percent sign", "100%% gone in %d", 7.5f, "100% gone in 7"},
	    {"no conversion: the text alone", "Going back soon", 7.5f, "Going back soon"},
	    {"a string's conversion: the bare number", "%s", 7.5f, "7"},
	    {"a write through the argument: the bare number", "%n left", 7.5f, "7"},
	    {"two numbers: the bare number", "%d of %d", 7.5f, "7"},
	    {"cut at 255", std::string(300, 'x') + "%d", 7.5f, std::string(255, 'x')},
	    {"cut between whole characters", x254 + "\xC3\xA9%d", 7.5f, x254},
	};
	NLocMgr* loc = NLocMgr::GetInstance();
	const NHashedString file("HalcyraMenus"), section("DemoIdleMenu"), key("Countdown");
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		loc->ClearAlterations();
		ASSERT_TRUE(loc->AlterString(file, section, key, COUNTDOWN, c.countdown.c_str()));
		EXPECT_EQ(DemoIdleMenu::CountdownText(c.seconds).GetText(), c.shown);
	}
	loc->ClearAlterations();
	ASSERT_TRUE(loc->AlterString(file, section, key, COUNTDOWN, "No number"));
	Open(true, 1.0f);
	EXPECT_NE(Queued("No number"), nullptr) << "shown without the number";
	// Sixteen frames are the whole second the page was given, so time is up however few frames the
	// opening took.
	Steps(16);
	Settle();
	EXPECT_TRUE(OnTheTitle()) << "and the run still ends";
}

TEST_F(DemoIdleMenuGL, BuiltWithNoSecondsItCountsFrom15Point99)
{
	for (float seconds : {0.0f, -1.0f})
	{
		SCOPED_TRACE(seconds);
		DemoIdleMenu* page = Open(false, seconds);
		ASSERT_EQ(Top<DemoIdleMenu>(), page);
		// 15.99 goes on showing 15 for 15 frames (15.99 - 15 x 0.0625 = 15.05) and the sixteenth
		// brings 14, so the opening has to settle within that.
		EXPECT_EQ(Shown(), "Back to the title in 15");
		EXPECT_EQ(page->buttons[0]->name, NHashedString("Resume"));
		EXPECT_GT(Brightest(page->CountdownLabel), 150) << "the label lit in the window";
		menus->CloseAll(MenuNavigation_Back);
		Settle();
	}
}

TEST_F(DemoIdleMenuGL, LeftCtrlRCountsFiveToZeroIgnoringEscapeAndEnterThenResetsToTheTitle)
{
	keys.PressKey(XK_Control_L);
	Tap(XK_r);
	keys.ReleaseKey(XK_Control_L);
	DemoIdleMenu* page = Top<DemoIdleMenu>();
	ASSERT_NE(page, nullptr);
	EXPECT_EQ(page->buttons.count, 1u) << "no Resume";
	std::vector<std::string> seconds{Shown()};
	int frames = 2;
	const KeySym ignored[] = {XK_Escape, XK_Return};
	while (Top<DemoIdleMenu>() && frames < 200)
	{
		// Once a second, Escape or Enter: the countdown stays.
		if (frames % 16 == 4)
		{
			// At frame 4 the index is 4 / 16 = 0, Escape; at frame 20 it is 1, Enter; and so on in
			// turn. A tap runs two frames, hence the step of two.
			Tap(ignored[(frames / 16) % 2]);
			frames += 2;
		}
		else
		{
			Steps(1);
			++frames;
		}
		if (Top<DemoIdleMenu>() && Shown() != seconds.back())
			seconds.push_back(Shown());
	}
	EXPECT_EQ(seconds, (std::vector<std::string>{"Back to the title in 5", "Back to the title in 4",
	                                             "Back to the title in 3", "Back to the title in 2",
	                                             "Back to the title in 1", "Back to the title in 0"}));
	// 5.99 / 0.0625 is 95.84, so the 96th frame is the first to find no time left; eight more are
	// allowed for the fade.
	EXPECT_GE(frames, 96) << "5.99 s of sixteenths";
	EXPECT_LE(frames, 104) << "and the page's fade";
	Settle();
	EXPECT_TRUE(OnTheTitle());
	EXPECT_EQ(halcyra->dynamicEntities.count, 0u) << "the game reset";
	EXPECT_TRUE(PromptDrawn());
}

TEST_F(DemoIdleMenuGL, ResumeEscapeAndAPadsBCloseEveryMenuAndPlayGoesOn)
{
	const struct
	{
		const char* what;
		KeySym key;
		int padButton;
	} cases[] = {
	    {"Enter on Resume", XK_Return, -1},
	    {"Escape", XK_Escape, -1},
	    {"a pad's B", 0, SDL_CONTROLLER_BUTTON_B},
	};
	SelectedController pad("Demo Pad");
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		Tap(XK_Escape);
		Settle();
		ASSERT_NE(Top<HalcPauseMenu>(), nullptr);
		// Opened over the pause menu, so closing just the page would leave the pause menu up and
		// the check for play would fail.
		Open(false, -1.0f);
		ASSERT_NE(Top<DemoIdleMenu>(), nullptr);
		const NVec3 at = Position();
		if (c.key)
			Tap(c.key);
		else
			TapPad(pad, c.padButton);
		Settle();
		EXPECT_TRUE(InPlay()) << "the pause menu closed too";
		EXPECT_EQ(Position().x, at.x) << "where it was";
		keys.PressKey(XK_Right);
		Steps(10);
		keys.ReleaseKey(XK_Right);
		EXPECT_GT(Position().x, at.x) << "walking again";
		Steps(10);
	}
}

TEST_F(DemoIdleMenuGL, ZeroUnderAnotherMenuStillResetsAndClosesThatMenuToo)
{
	DemoIdleMenu* page = Open(false, 1.5f);
	NDefaultOptionsMenu* above = new NDefaultOptionsMenu();
	above->SetUpButtons();
	menus->OpenMenu(above, MenuNavigation_Forward);
	Settle();
	ASSERT_EQ(menus->TopMenu(), above);
	EXPECT_LT(page->RemainingTime, 1.5f) << "counting while covered";
	for (int frame = 0; frame < 32 && !OnTheTitle(); ++frame)
		Steps(1);
	Settle();
	EXPECT_TRUE(OnTheTitle());
}

TEST_F(DemoIdleMenuGL, TheEndIsQueuedOnceAndACoveredPageDeletedLeavesTheTickList)
{
	DemoIdleMenu* page = Open(true, 5.0f);
	// Taken while the page lives: a deleted one is only compared with, never touched.
	NTickableBase* tickable = page;
	// Captures by reference, so it looks for whichever page tickable points at when it is called,
	// also after the second page replaces the first.
	const auto ticked = [&]
	{
		for (NTickableBase* entry : NTickableManager::GetInstance()->lists[0])
			if (entry == tickable)
				return true;
		return false;
	};
	EXPECT_TRUE(ticked());
	// Two commit ticks that find the time up before the manager has run the close.
	page->RemainingTime = 0.0f;
	// The ticks are called by hand with no frame between them, so the manager cannot take the
	// requests off the queue; a second round of them would make it four.
	const unsigned int before = menus->requestQueue.count;
	page->Tick_CommitUpdate(0.0625f, NTickGroup_Engine);
	page->Tick_CommitUpdate(0.0625f, NTickGroup_Engine);
	EXPECT_EQ(menus->requestQueue.count, before + 2) << "one close of all and one title";
	Settle();
	EXPECT_TRUE(OnTheTitle());
	EXPECT_FALSE(ticked());

	tickable = Open(true, 5.0f);
	EXPECT_TRUE(ticked());
	NDefaultOptionsMenu* above = new NDefaultOptionsMenu();
	above->SetUpButtons();
	menus->OpenMenu(above, MenuNavigation_Forward);
	Settle();
	menus->CloseAll(MenuNavigation_Back);
	Settle();
	EXPECT_FALSE(ticked()) << "deleted while covered";
	// Further frames run the tick list after the page is gone; an entry left behind would call
	// into a deleted object.
	Steps(8);
}
