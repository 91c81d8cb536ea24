/*
 * Walks the options root's column by keys and checks where each entry leads, first from the pause
 * menu and then from the title screen. The pause tests use the OptionsMenuGL fixture, whose
 * helpers find buttons by name. The title fixture derives from the plainer window fixture and has
 * none of these, so it waits out the splash and its test counts key presses instead. Both routes
 * share ENTRIES and the check of the column.
 */
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <functional>
#include <string>

#include "AnaglyphMenu.h"
#include "CreditsMenu.h"
#include "HalcyraAudioMenu.h"
#include "HalcyraCRTMenu.h"
#include "HalcyraGameOptionsMenu.h"
#include "HalcyraOptionsMenu.h"
#include "HalcyraTitleScreenMenu.h"
#include "NDefaultControlsTopMenu.h"
#include "NDefaultLanguageMenu.h"
#include "HalcPauseMenu.h"
#include "NDefaultSplashCinematic.h"
#include "NDefaultVideoMenu.h"
#include "NMenuButton.h"
#include "NSubroutineMgr.h"
#include "NWindowSub.h"
#include "OptionsMenuGL.h"
#include "SelectedController.h"

// The game's options root reached as a player reaches it, from the pause menu in play and from the
// title screen: its column of entries and where each leads.

namespace
{
// In button order: the column check takes the row from the index, and the walk with Down expects
// the names in this sequence.
const char* const ENTRIES[] = {"Game",     "CRT",      "Anaglyph", "Video", "Audio",
                               "Controls", "Language", "Credits",  "Back"};

// The root's buttons in order: names, texts from the string files and rows 56 apart.
void ExpectTheGamesColumn(const NGameMenu& root)
{
	// A wrong count returns from this helper before the loop could index past the buttons; the
	// calling test still goes on.
	ASSERT_EQ(root.buttons.count, 9u);
	for (unsigned int i = 0; i < 9; ++i)
	{
		SCOPED_TRACE(ENTRIES[i]);
		const NMenuButton* button = root.buttons[i];
		EXPECT_EQ(button->name, NHashedString(ENTRIES[i]));
		EXPECT_EQ(button->x, 512.0f);
		// Game lies at 160 and Back, at index 8, at 608.
		EXPECT_EQ(button->y, 160.0f + 56.0f * (float)i);
		const std::string text = button->text.GetText();
		EXPECT_FALSE(text.empty());
		EXPECT_EQ(text.find("not found"), std::string::npos) << text;
	}
}
} // namespace

TEST_F(OptionsMenuGL, FromThePauseMenuTheRootListsNineEntriesWithoutAboutAndDownWalksThemAll)
{
	OpenOptionsFromPause();
	const HalcyraOptionsMenu* root = Top<HalcyraOptionsMenu>();
	ExpectTheGamesColumn(*root);
	for (const NMenuButton* button : root->buttons)
		EXPECT_GT(Brightest(button), 100) << "lit at its row: " << button->text.GetText();
	// One lap of Down visits each entry once and About never.
	for (const char* name : ENTRIES)
	{
		EXPECT_EQ(Selected()->name, NHashedString(name));
		Tap(XK_Down);
	}
	EXPECT_EQ(Selected()->name, NHashedString("Game")) << "wrapped to the top";
	// SelectByKeys gives up after 16 presses of Down, more than one lap of nine, so every entry
	// has been seen. None was accepted, so the root must still be on top.
	EXPECT_FALSE(SelectByKeys("About"));
	EXPECT_EQ(Top<HalcyraOptionsMenu>(), root);
}

TEST_F(OptionsMenuGL, EachEntryOpensItsPageAFreshOneOnEveryAcceptAndGameAndAudioAreTheGames)
{
	const struct
	{
		const char* entry;
		// A predicate, because the type named in a dynamic_cast cannot be stored as data. With no
		// menu open the cast gives null and the case fails.
		std::function<bool(NGameMenu*)> isItsPage;
	} cases[] = {
	    {"Game", [](NGameMenu* m) { return dynamic_cast<HalcyraGameOptionsMenu*>(m) != nullptr; }},
	    {"CRT", [](NGameMenu* m) { return dynamic_cast<HalcyraCRTMenu*>(m) != nullptr; }},
	    {"Anaglyph", [](NGameMenu* m) { return dynamic_cast<AnaglyphMenu*>(m) != nullptr; }},
	    {"Video", [](NGameMenu* m) { return dynamic_cast<NDefaultVideoMenu*>(m) != nullptr; }},
	    {"Audio", [](NGameMenu* m) { return dynamic_cast<HalcyraAudioMenu*>(m) != nullptr; }},
	    {"Controls", [](NGameMenu* m) { return dynamic_cast<NDefaultControlsTopMenu*>(m) != nullptr; }},
	    {"Language", [](NGameMenu* m) { return dynamic_cast<NDefaultLanguageMenu*>(m) != nullptr; }},
	    {"Credits", [](NGameMenu* m) { return dynamic_cast<CreditsMenu*>(m) != nullptr; }},
	};
	OpenOptionsFromPause();
	const HalcyraOptionsMenu* root = Top<HalcyraOptionsMenu>();
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.entry);
		for (int visit = 0; visit < 2; ++visit)
		{
			SCOPED_TRACE(visit);
			OpenEntry(c.entry);
			ASSERT_TRUE(c.isItsPage(menus->TopMenu()));
			// A page kept from the first visit would still have its selection moved.
			EXPECT_EQ(menus->TopMenu()->selectedIndex, 0);
			Tap(XK_Up);
			Tap(XK_Escape);
			Settle();
			// Compared by address: the root stays on the stack beneath its pages, which is why its
			// selection survives.
			ASSERT_EQ(Top<HalcyraOptionsMenu>(), root) << "back on the root";
			EXPECT_EQ(Selected()->name, NHashedString(c.entry)) << "its selection kept";
		}
	}
}

TEST_F(OptionsMenuGL, EscapeAPadsBEnterOnBackAndAClickOnBackEachCloseTheRootOntoThePauseMenu)
{
	SelectedController pad("Options Pad");
	OpenOptionsFromPause();
	for (LeaveWay way : {ENTER_ON_BACK, ESCAPE, PAD_B, CLICK_ON_BACK})
	{
		SCOPED_TRACE(LeaveName(way));
		// After the first pass the pause menu is on top, so Options is chosen there directly.
		// OpenOptionsFromPause would begin with an Escape, which belongs to play and not to an
		// open pause menu.
		if (!Top<HalcyraOptionsMenu>())
		{
			ASSERT_TRUE(SelectByKeys("Options"));
			Tap(XK_Return);
			Settle();
		}
		ASSERT_NE(Top<HalcyraOptionsMenu>(), nullptr);
		Leave(way, pad);
		EXPECT_NE(Top<HalcPauseMenu>(), nullptr);
		EXPECT_EQ(menus->menuStack.count, 1u) << "only the pause menu";
	}
}

// The title screen as the intro splash's end opens it.
class OptionsFromTitleGL : public GameMenuWindowFixture
{
protected:
	void SetUp() override
	{
		StartGame();
		UseSteadyFrames();
		halcyra->UnlockCursor();
		ASSERT_TRUE(input.Open(halcyra->window->window));
		menus = NMenuMgr::GetInstance();
		// At most 200 frames, so a splash that never ends cannot hang the test; the check for the
		// title screen below decides.
		for (int frame = 0; frame < 200 && NSubroutineMgr::GetInstance()->IsSubroutineRunning(
		                                       NDefaultSplashCinematic::Name());
		     ++frame)
			Frame();
		Settle();
		ASSERT_NE(dynamic_cast<HalcyraTitleScreenMenu*>(menus->TopMenu()), nullptr);
	}
};

TEST_F(OptionsFromTitleGL, TheTitlesOptionsOpenTheGamesRootWhoseGameAndAudioAreTheGamesPages)
{
	// Past the prompt onto the main menu, whose fresh form starts at New Game.
	Tap(XK_Return);
	Settle();
	Tap(XK_Down);
	Tap(XK_Return);
	Settle();
	NGameMenu* root = menus->TopMenu();
	ASSERT_NE(dynamic_cast<HalcyraOptionsMenu*>(root), nullptr) << "Return, Down and Enter: Options";
	ExpectTheGamesColumn(*root);
	Tap(XK_Return);
	Settle();
	EXPECT_NE(dynamic_cast<HalcyraGameOptionsMenu*>(menus->TopMenu()), nullptr) << "Game";
	Tap(XK_Escape);
	Settle();
	// Escape left the root's selection on Game, index 0, so four presses reach Audio, index 4.
	for (int i = 0; i < 4; ++i)
		Tap(XK_Down);
	Tap(XK_Return);
	Settle();
	EXPECT_NE(dynamic_cast<HalcyraAudioMenu*>(menus->TopMenu()), nullptr) << "Audio";
	Tap(XK_Escape);
	Settle();
	// The first Escape left the Audio page, this one the root.
	Tap(XK_Escape);
	Settle();
	EXPECT_NE(dynamic_cast<HalcyraTitleScreenMenu*>(menus->TopMenu()), nullptr) << "Cancel closes the root";
	EXPECT_EQ(menus->menuStack.count, 1u);
}
