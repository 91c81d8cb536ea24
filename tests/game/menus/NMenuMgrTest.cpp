/*
 * Steps the menu manager through engine times the test chooses and checks the order of what
 * follows. OpenMenu, CloseMenu and CloseAll only queue a request; Update, called through At and
 * Settle, carries it out between fades. The menus write their messages and their deletion into one
 * shared log, and the game notes its pauses, so a test can compare both with the expected
 * sequence. Fades last 0.25 s and most steps are sixteenths of a second, so opacities come out
 * exact and are compared without tolerance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "NBaseGame.h"
#include "NMenuButton.h"
#include "NMenuMgr.h"
#include "RecordingMenu.h"

// The menu manager's queue, fades, slides and backdrop, with menus that record what they are sent
// and an application that is not started: its engine clock is the manager's clock, its pauses
// are noted.

namespace
{
using Log = std::vector<std::string>;

class PausingGame : public NBaseGame
{
public:
	void OnPauseGame(bool paused) override { pauses.push_back(paused); }

	std::vector<bool> pauses;
};

class MenuMgrTest : public testing::Test
{
public:
	void SetUp() override { NCore::Instance = &game; }
	void TearDown() override
	{
		// Menus still open write to the log as they close, so the manager is deleted here, before
		// the fixture's log and game are destroyed.
		delete NMenuMgr::Instance;
		NCore::Instance = nullptr;
	}

	RecordingMenu* Menu(const char* tag) { return new RecordingMenu(tag, log); }
	// One frame of the manager at the engine time.
	void At(float seconds)
	{
		// The manager's argument and the application's clock must show the same time, as Settle
		// continues from the application's.
		game.engineTime = seconds;
		menus->Update(seconds);
	}
	// Frames of a sixteenth of a second until nothing fades and nothing waits.
	void Settle()
	{
		// At most 64 steps, 4 s of engine time, so that a menu that never comes to rest does not
		// hang the test.
		for (int frame = 0; frame < 64 && !menus->AtRest(); ++frame)
			At(game.engineTime + 0.0625f);
	}
	// The menus opened and shown, oldest first; the log and the pauses start empty.
	void Shown(std::initializer_list<const char*> tags)
	{
		for (const char* tag : tags)
		{
			menus->OpenMenu(Menu(tag), MenuNavigation_Forward);
			// Each menu is fully shown before the next is asked for. With no tags, Shown only
			// empties the log and the pauses.
			Settle();
		}
		log.clear();
		game.pauses.clear();
	}

	PausingGame game;
	// Set while the fixture is constructed, thus before SetUp registers the application.
	NMenuMgr* menus = NMenuMgr::GetInstance();
	Log log;
};
} // namespace

TEST_F(MenuMgrTest, TheQueueWaitsForTheTopMenuToFadeOutAndTellsEachMenuWhatBecameOfIt)
{
	const struct
	{
		const char* what;
		std::vector<const char*> shown;
		std::function<void(MenuMgrTest&)> requests;
		Log messages;
		std::vector<bool> pauses;
	} cases[] = {
	    {"two opens onto an empty stack",
	     {},
	     [](MenuMgrTest& t)
	     {
		     t.menus->OpenMenu(t.Menu("A"), MenuNavigation_Forward);
		     t.menus->OpenMenu(t.Menu("B"), MenuNavigation_Forward);
	     },
	     {"A 14", "A 18", "A 17", "A 19", "B 14", "B 18"},
	     {true}},
	    {"an open over a shown menu",
	     {"A"},
	     [](MenuMgrTest& t) { t.menus->OpenMenu(t.Menu("B"), MenuNavigation_Forward); },
	     {"A 17", "A 19", "B 14", "B 18"},
	     {}},
	    {"a close, then an open",
	     {"A", "B"},
	     [](MenuMgrTest& t)
	     {
		     t.menus->CloseMenu(MenuNavigation_Back);
		     t.menus->OpenMenu(t.Menu("C"), MenuNavigation_Forward);
	     },
	     {"B 17", "B 15", "B deleted", "A 16", "A 17", "A 19", "C 14", "C 18"},
	     {}},
	    {"a close-all, then an open",
	     {"A", "B"},
	     [](MenuMgrTest& t)
	     {
		     t.menus->CloseAll(MenuNavigation_Back);
		     t.menus->OpenMenu(t.Menu("C"), MenuNavigation_Forward);
	     },
	     {"B 17", "B 15", "B deleted", "A 15", "A deleted", "C 14", "C 18"},
	     {false, true}},
	    {"closing the last menu",
	     {"A"},
	     [](MenuMgrTest& t) { t.menus->CloseMenu(MenuNavigation_Back); },
	     {"A 17", "A 15", "A deleted"},
	     {false}},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		Shown({});
		for (const char* tag : c.shown)
			Shown({tag});
		const float start = game.engineTime;
		c.requests(*this);
		// Starts the fade at exactly this time. An empty stack has nothing to fade out and takes
		// its first request at once, so these checks are left out for it.
		At(start);
		if (!c.shown.empty())
		{
			EXPECT_EQ(log, Log{}) << "nothing happens while the top menu fades out";
			EXPECT_EQ(menus->state, MenuState_FadingOut);
			// At exactly 0.25 s the fade still counts as running; it ends in the next later frame.
			At(start + 0.25f);
			EXPECT_EQ(log, Log{}) << "the fade lasts its whole time";
		}
		Settle();
		EXPECT_EQ(log, c.messages);
		EXPECT_EQ(game.pauses, c.pauses);
		EXPECT_EQ(menus->requestQueue.count, 0u);
		// Leaves an empty stack for the next case, whose Shown({}) drops the messages this causes.
		menus->CloseAll(MenuNavigation_Back);
		Settle();
	}
}

TEST_F(MenuMgrTest, RequestsFromTheManagersOwnWorkAreRefusedButThoseFromDrawingAreQueued)
{
	const struct
	{
		const char* what;
		int32_t during;
		std::function<void()> request;
		// The refusal's log line; null for a request that is queued.
		const char* line;
	} cases[] = {
	    {"an open from opened", EMenuMessage::Opened,
	     [this] { menus->OpenMenu(Menu("asked"), MenuNavigation_Forward); },
	     "Attempted to call NMenuMgr::OpenMenu during Update()."},
	    {"a close from fade-in done", EMenuMessage::FadeInDone, [this] { menus->CloseMenu(MenuNavigation_Back); },
	     "Attempted to call NMenuMgr::CloseMenu() during Update()."},
	    {"a close-all from opened", EMenuMessage::Opened, [this] { menus->CloseAll(MenuNavigation_Back); },
	     "Attempted to call NMenuMgr::CloseAll() during Update()."},
	    {"an open from a draw", EMenuMessage::Draw, [this] { menus->OpenMenu(Menu("asked"), MenuNavigation_Forward); },
	     nullptr},
	};
	// The refusals are recognised by their printed lines, so logging has to be on.
	game.DoLoggingPref = true;
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		RecordingMenu* asking = Menu("A");
		bool asked = false;
		asking->reaction = [&](int32_t kind)
		{
			// The message may come again, as a draw does in later frames, but the request is made
			// only once.
			if (kind == c.during && !asked)
			{
				asked = true;
				c.request();
			}
		};
		menus->OpenMenu(asking, MenuNavigation_Forward);
		testing::internal::CaptureStdout();
		// Stops at the first request, so that no later frame can take it out of the queue before
		// it is counted. Eight steps are 0.5 s, enough for the fade in to finish.
		for (int frame = 0; frame < 8 && !asked; ++frame)
			At(game.engineTime + 0.0625f);
		const std::string printed = testing::internal::GetCapturedStdout();
		ASSERT_TRUE(asked);
		// The draw also happens inside Update, yet its request is kept.
		EXPECT_EQ(menus->requestQueue.count, c.line ? 0u : 1u);
		if (c.line)
		{
			EXPECT_NE(printed.find(c.line), std::string::npos) << printed;
		}
		// Only a refused open has a menu to delete; the refused closes bring none.
		const bool refusedOpen = c.line && std::string(c.line).find("OpenMenu") != std::string::npos;
		EXPECT_EQ(std::count(log.begin(), log.end(), "asked deleted"), refusedOpen ? 1 : 0)
		    << "a refused menu is deleted at once";
		// The reaction refers to variables of this pass and is taken off before the clean-up sends
		// the menu more messages.
		asking->reaction = nullptr;
		menus->CloseAll(MenuNavigation_Back);
		Settle();
		log.clear();
	}
}

TEST_F(MenuMgrTest, TheNewMenuSlidesInFromTheSideTheNavigationNamesAndTheCoveredOneLeavesTheOtherWay)
{
	const struct
	{
		MenuNavigation navigation;
		float leaving;
		float entering;
	} cases[] = {
	    {MenuNavigation_Forward, -0.0625f, 0.0625f},
	    {MenuNavigation_Back, 0.0625f, -0.0625f},
	    {(MenuNavigation)7, 0.0f, 0.0f},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.navigation);
		Shown({"A"});
		const float start = game.engineTime;
		menus->OpenMenu(Menu("B"), c.navigation);
		At(start);
		// Halfway through 0.25 s the opacity is 0.5, the alpha 127.5 cut to 127, and the slide 0.5
		// to the fourth power, 0.0625.
		At(start + 0.125f);
		EXPECT_EQ(menus->opacity, 0.5f);
		EXPECT_EQ(menus->color, NColor8(255, 255, 255, 127));
		EXPECT_EQ(menus->slideOffset, c.leaving) << "(1 - 0.5)^4 out";
		// The first frame past the 0.25 s ends the fade out and starts the fade in, so the new
		// menu's time counts from here.
		At(start + 0.3125f);
		ASSERT_EQ(menus->state, MenuState_FadingIn);
		At(start + 0.3125f + 0.125f);
		EXPECT_EQ(menus->slideOffset, c.entering) << "(1 - 0.5)^4 in";
		Settle();
		EXPECT_EQ(menus->slideOffset, 0.0f) << "in place once idle";
		EXPECT_EQ(menus->color, NColor8(255, 255, 255, 255));
		menus->CloseAll(MenuNavigation_Back);
		Settle();
	}
}

TEST_F(MenuMgrTest, TheTopMenusOpacityOverrideMakesTheColourWhileTheRawFadeDrivesTheSlide)
{
	class Dim : public NGameMenu
	{
	public:
		void OverrideMenuOpacity(float& opacity) const override { opacity *= 0.5f; }
	};
	menus->OpenMenu(new Dim(), MenuNavigation_Forward);
	At(1.0f);
	At(1.125f);
	EXPECT_EQ(menus->opacity, 0.5f);
	EXPECT_EQ(menus->GetOpacity(), 0.25f);
	EXPECT_EQ(menus->color.a, 63) << "0.25 x 255, truncated";
	// The slide comes from the raw 0.5. From the overridden 0.25 it would be 0.75 to the fourth
	// power, about 0.316.
	EXPECT_EQ(menus->slideOffset, 0.0625f);
}

TEST_F(MenuMgrTest, TheBackdropFollowsTheFadeOnlyOfALoneMenuThatLetsIt)
{
	class Clear : public NGameMenu
	{
	public:
		void OverrideBackdropOpacity(float& opacity) const override { opacity = 0.0f; }
	};
	EXPECT_EQ(menus->GetOpacityForBackdrop(), 0.0f) << "no menu";
	const struct
	{
		const char* what;
		std::vector<const char*> shown;
		bool fadesBackground;
		std::function<void(MenuMgrTest&)> requests;
		// Read a quarter of the way into the fade, and halfway.
		float quarter;
		float half;
	} cases[] = {
	    {"a lone menu opened onto an empty stack", {}, true,
	     [](MenuMgrTest& t) { t.menus->OpenMenu(t.Menu("A"), MenuNavigation_Forward); }, 0.25f, 0.5f},
	    {"a lone menu that keeps the backdrop", {}, false,
	     [](MenuMgrTest& t) { t.menus->OpenMenu(t.Menu("A"), MenuNavigation_Forward); }, 1.0f, 1.0f},
	    {"the last menu closing", {"A"}, true, [](MenuMgrTest& t) { t.menus->CloseMenu(MenuNavigation_Back); },
	     0.75f, 0.5f},
	    {"a menu opening over another", {"A"}, true,
	     [](MenuMgrTest& t) { t.menus->OpenMenu(t.Menu("B"), MenuNavigation_Forward); }, 1.0f, 1.0f},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		for (const char* tag : c.shown)
			Shown({tag});
		const float start = game.engineTime;
		c.requests(*this);
		// Every menu of the case lets the backdrop fade, or none does.
		for (NGameMenu* menu : menus->menuStack)
			static_cast<RecordingMenu*>(menu)->fadesBackground = c.fadesBackground;
		// A menu just asked for is still in the queue and not on the stack, so both are searched.
		// A close request carries no menu.
		for (const NMenuMgr::APIMessage& request : menus->requestQueue)
			if (request.menu)
				static_cast<RecordingMenu*>(request.menu)->fadesBackground = c.fadesBackground;
		At(start);
		At(start + 0.0625f);
		EXPECT_EQ(menus->GetOpacityForBackdrop(), c.quarter);
		At(start + 0.125f);
		EXPECT_EQ(menus->GetOpacityForBackdrop(), c.half);
		menus->CloseAll(MenuNavigation_Back);
		Settle();
	}

	Shown({"A", "B"});
	menus->CloseMenu(MenuNavigation_Back);
	// The first of the six frames starts the fade out, the fifth stands at exactly 0.25 s, and the
	// sixth ends it and starts A's fade in.
	for (int frame = 0; frame < 6; ++frame)
		At(game.engineTime + 0.0625f);
	ASSERT_EQ(menus->state, MenuState_FadingIn);
	ASSERT_EQ(menus->menuStack.count, 1u);
	EXPECT_EQ(menus->GetOpacityForBackdrop(), 1.0f) << "a menu revealed by closing the one above keeps it";
	Settle();

	menus->OpenMenu(new Clear(), MenuNavigation_Forward);
	Settle();
	// A still lies beneath with its backdrop; only the top menu is asked.
	EXPECT_EQ(menus->GetOpacityForBackdrop(), 0.0f) << "as the top menu overrides it";
}

TEST_F(MenuMgrTest, OnlyMenusOpenOrQueuedToOpenCountAsPausingTheGame)
{
	EXPECT_TRUE(menus->Empty());
	// A close on an empty stack waits in the queue like any other request, but cannot make a menu
	// appear.
	menus->CloseMenu(MenuNavigation_Back);
	EXPECT_TRUE(menus->Empty()) << "a queued close";
	menus->OpenMenu(Menu("A"), MenuNavigation_Forward);
	EXPECT_FALSE(menus->Empty()) << "a queued open";
	Settle();
	EXPECT_FALSE(menus->Empty()) << "an open menu";
	EXPECT_EQ(game.pauses, std::vector<bool>{true});
	menus->CloseAll(MenuNavigation_Back);
	EXPECT_FALSE(menus->Empty()) << "until the close-all has run";
	Settle();
	EXPECT_TRUE(menus->Empty());
	EXPECT_EQ(game.pauses, (std::vector<bool>{true, false}));
}

TEST_F(MenuMgrTest, AStrayCloseGivesBackNoPauseTheManagerNeverTook)
{
	game.PauseGame(true);
	// Neither request finds a menu, so neither may lower the count that the test itself raised to
	// 1.
	menus->CloseAll(MenuNavigation_Back);
	menus->CloseMenu(MenuNavigation_Back);
	At(1.0f);
	EXPECT_EQ(game.pauseCount, 1) << "whoever paused the game still holds it";
	Shown({"A"});
	menus->CloseAll(MenuNavigation_Back);
	Settle();
	// Opening A raised the count to 2, and closing it brought it back to 1.
	EXPECT_EQ(game.pauseCount, 1) << "the manager's own count went, and only that";
}

TEST_F(MenuMgrTest, ANullMenuIsNoRequest)
{
	Shown({"A"});
	// Set to the other direction, so that a refused open that still stored its own would be
	// noticed.
	menus->navigation = MenuNavigation_Back;
	menus->OpenMenu(nullptr, MenuNavigation_Forward);
	EXPECT_EQ(menus->requestQueue.count, 0u);
	EXPECT_EQ(menus->navigation, MenuNavigation_Back);
	// A queued request would start the fade out of A in this frame.
	At(game.engineTime + 0.0625f);
	EXPECT_TRUE(menus->AcceptingInput()) << "the shown menu does not fade out for nothing";
	EXPECT_EQ(log, Log{});
}

TEST_F(MenuMgrTest, AFadeTimeThatFallsToZeroMidFadeEndsTheFade)
{
	for (const bool fadingIn : {true, false})
	{
		SCOPED_TRACE(fadingIn ? "fading in" : "fading out");
		RecordingMenu* menu = Menu("A");
		menus->OpenMenu(menu, MenuNavigation_Forward);
		At(game.engineTime + 0.0625f);
		if (!fadingIn)
		{
			Settle();
			menus->CloseMenu(MenuNavigation_Back);
			At(game.engineTime + 0.0625f);
		}
		ASSERT_EQ(menus->state, fadingIn ? MenuState_FadingIn : MenuState_FadingOut);
		menu->fadeInTime = menu->fadeOutTime = 0.0f;
		log.clear();
		// The same time again: no time passes, so only the zero length can end the fade. It must
		// end at once, since elapsed time over a length of zero gives no usable fraction.
		At(game.engineTime);
		EXPECT_TRUE(menus->AcceptingInput());
		// An ended fade in reports 18. An ended fade out goes on to the waiting close in the same
		// frame, and the menu is deleted.
		EXPECT_EQ(log, fadingIn ? Log{"A 18"} : (Log{"A 17", "A 15", "A deleted"}));
		EXPECT_EQ(menus->opacity, 1.0f);
		menus->CloseAll(MenuNavigation_Back);
		Settle();
	}
}

TEST_F(MenuMgrTest, AtShutDownQueuedMenusAreDeletedUnopenedAndOpenOnesClosed)
{
	Shown({"A", "B"});
	menus->OpenMenu(Menu("C"), MenuNavigation_Forward);
	delete menus;
	// C was never opened, so it gets no 15. The open menus close from the top down, and the pause
	// is given back once.
	EXPECT_EQ(log, (Log{"C deleted", "B 15", "B deleted", "A 15", "A deleted"}));
	EXPECT_EQ(game.pauses, std::vector<bool>{false});
	EXPECT_EQ(NMenuMgr::Instance, nullptr);

	// Without an application the manager reaches none, and makes none.
	menus = NMenuMgr::GetInstance();
	Shown({"D"});
	NCore::Instance = nullptr;
	delete menus;
	EXPECT_EQ(NCore::Instance, nullptr);
	EXPECT_EQ(log, (Log{"D 15", "D deleted"}));
}

TEST_F(MenuMgrTest, TheFramesReadingsBecomeMessagesInOrderEachToTheHandlerOfItsMoment)
{
	// Editable: accepting it starts its edit, and it then hears what follows.
	class Field : public NMenuButton
	{
	public:
		explicit Field(Log& sharedLog) : log(sharedLog) {}
		bool Editable() const override { return true; }
		void Handle(EMenuMessage const& message, void*) override
		{
			log.push_back("field " + std::to_string(message.kind));
		}
		Log& log;
	};
	Shown({"A"});
	RecordingMenu* menu = static_cast<RecordingMenu*>(menus->TopMenu());
	// A deflection of 0.5 counts and 0.49 does not: the first call sends right, up and next, the
	// second only left.
	menus->ProcessInput(1.0f, -0.5f, false, false, true);
	menus->ProcessInput(-0.5f, 0.49f, false, false, false);
	menus->ProcessInput(0.0f, 0.0f, false, false, false);
	EXPECT_EQ(log, (Log{"A 7", "A 4", "A 8", "A 6"}));
	menu->AddButton(new Field(log));
	menu->Select(0);
	log.clear();
	// The accept goes to the menu, which starts the field's edit and so sends it 21. The receiver
	// is looked up again for the cancel, which therefore reaches the field.
	menus->ProcessInput(0.0f, 0.0f, true, true, false);
	EXPECT_EQ(log, (Log{"A 9", "field 21", "field 10"})) << "the cancel went to the field being edited";
	EXPECT_EQ(menus->requestQueue.count, 0u) << "so it closed nothing";
}

TEST_F(MenuMgrTest, AMouseMessageGoesOnlyWithAClickAReleaseOrMotionOfAThousandthOfAPixel)
{
	Shown({"A"});
	const struct
	{
		const char* what;
		NVec2 motion;
		bool pressed, held, released;
		bool sent;
	} cases[] = {
	    {"nothing", NVec2(), false, false, false, false},
	    {"held still", NVec2(), false, true, false, false},
	    {"held, moved 0.0009", NVec2(0.0009f, 0.0f), false, true, false, false},
	    {"held, moved 0.0011", NVec2(0.0f, 0.0011f), false, true, false, true},
	    {"pressed", NVec2(), true, false, false, true},
	    {"released", NVec2(), false, false, true, true},
	};
	for (const auto& c : cases)
	{
		log.clear();
		menus->ProcessMouseInput(NVec2(5.0f, 6.0f), c.motion, c.pressed, c.held, c.released);
		EXPECT_EQ(log, c.sent ? Log{"A 11"} : Log{}) << c.what;
	}
}

TEST_F(MenuMgrTest, FakedContinuityMarksOnlyTheMenusQueuedToOpen)
{
	Shown({"A"});
	RecordingMenu* queued = Menu("B");
	menus->OpenMenu(queued, MenuNavigation_Forward);
	menus->FakeContinuity(true, false);
	EXPECT_TRUE(queued->continuityBackground);
	EXPECT_FALSE(queued->continuityScroll);
	// A was already open when the call was made, so its flag stays false.
	EXPECT_FALSE(menus->TopMenu()->continuityBackground) << "an open menu";
}

TEST_F(MenuMgrTest, ATitleScreenAnywhereOnTheStackCounts)
{
	class Title : public NGameMenu
	{
	public:
		bool IsTitleScreenMenu() const override { return true; }
	};
	EXPECT_FALSE(menus->IsTitleScreenOpen());
	menus->OpenMenu(new Title(), MenuNavigation_Forward);
	// Covers the title screen, so that the last check proves the whole stack is searched and not
	// just its top.
	menus->OpenMenu(Menu("A"), MenuNavigation_Forward);
	EXPECT_FALSE(menus->IsTitleScreenOpen()) << "queued only";
	Settle();
	EXPECT_TRUE(menus->IsTitleScreenOpen()) << "beneath another";
}
