/*
 * Opens the engine's menu pages through the manager, chooses their buttons by name and compares
 * the resulting stack with the expected kinds of menu. PagesGame replaces four page factories with
 * recording menus and notes resets and title requests, so that a test can tell which calls an
 * answer made and in what order. GameOptions stands in for a root that a game derives, with its
 * own entries and a record of the names it is asked to handle. Choose and Send only queue
 * requests; Settle must run before the stack shows their effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NBaseGame.h"
#include "NDefaultAboutMenu.h"
#include "NDefaultConfirmationMenu.h"
#include "NDefaultGameOptionsMenu.h"
#include "NDefaultOptionsMenu.h"
#include "NDefaultPauseMenu.h"
#include "NDefaultTitleScreenMenu.h"
#include "NLocMgr.h"
#include "NMenuButton.h"
#include "NMenuMgr.h"
#include "RecordingMenu.h"

// The options root, the game options placeholder, the pause and about pages, answered through the
// menu manager with an application that is not started but notes its resets and the pages its
// factories make.

namespace
{
using Log = std::vector<std::string>;

// Notes its resets; its options pages are recording menus tagged with their names.
class PagesGame : public NBaseGame
{
public:
	void ResetGame(bool flag) override
	{
		// Noted before the base class runs, so anything the reset itself brought about would come
		// later in calls.
		calls.push_back(std::string("reset ") + (flag ? "true" : "false"));
		NBaseGame::ResetGame(flag);
	}
	NGameMenu* GetTitleScreenMenu(bool flag) override
	{
		calls.push_back(std::string("title ") + (flag ? "true" : "false"));
		return NBaseGame::GetTitleScreenMenu(flag);
	}
	NGameMenu* GetVideoMenu() override { return new RecordingMenu("Video", log); }
	NGameMenu* GetAudioMenu() override { return new RecordingMenu("Audio", log); }
	NGameMenu* GetTopLevelControlsMenu() override { return new RecordingMenu("Controls", log); }
	NGameMenu* GetLanguageMenu() override { return new RecordingMenu("Language", log); }

	Log calls;
	// The recording pages write here, so it belongs to the game, which outlives the manager
	// deleted in TearDown.
	Log log;
};

// A game's own options root: one entry of its own between the engine's first two, and none of the
// engine's others.
class GameOptions : public NDefaultOptionsMenu
{
public:
	// The number of entries taken from the front of the three keys below, so it must lie between 0
	// and 3. With 0 the root has only its Back button.
	explicit GameOptions(int entries) : count(entries) {}
	// Supplies the entries alone. Back is not among them: the base class adds it after the last
	// one.
	void AssembleSubMenuData(NUtilVector<NSubMenuDatum>& data) override
	{
		const char* keys[] = {"Game", "Mine", "Video"};
		for (int i = 0; i < count; ++i)
			data.push(NSubMenuDatum{NHashedString(keys[i]), NHashedString("Menus"), NHashedString("OptionsMenu"),
			                        NHashedString(keys[i])});
	}
	// Records the name, then leaves the decision to the base class, which opens nothing for a name
	// it does not know, such as Mine. The empty name is noted as an empty string without being
	// asked for its text.
	bool HandleSubMenu(NHashedString name) override
	{
		handled.push_back(name == NHashedString() ? "" : name.getString());
		return NDefaultOptionsMenu::HandleSubMenu(name);
	}

	int count;
	Log handled;
};

class Pages : public testing::Test
{
protected:
	void SetUp() override { NCore::Instance = &game; }
	void TearDown() override
	{
		delete NMenuMgr::Instance;
		delete NLocMgr::Instance;
		NCore::Instance = nullptr;
	}

	// Runs updates of a sixteenth of a second until the manager rests, and gives up after 64 of
	// them, so a menu that never finishes cannot hang the test.
	void Settle()
	{
		for (int frame = 0; frame < 64 && !menus->AtRest(); ++frame)
		{
			game.engineTime += 0.0625f;
			menus->Update(game.engineTime);
		}
	}
	// Opens the menu and waits until it is at rest, so that the caller can send input at once. The
	// returned pointer is good only while the menu stays open.
	NGameMenu* Show(NGameMenu* menu)
	{
		menus->OpenMenu(menu, MenuNavigation_Forward);
		Settle();
		return menu;
	}
	void Send(int32_t kind) { menus->MessageInputHandler(EMenuMessage{kind}, nullptr); }
	// The top menu's selected button's name.
	void Choose(const char* name)
	{
		// Looks only in the top menu. If no button has the name, the selection stays as it was and
		// the accept goes to that button instead. Nothing is settled here, which lets callers
		// examine the queue first.
		NGameMenu* top = menus->TopMenu();
		for (unsigned int i = 0; i < top->buttons.count; ++i)
			if (top->buttons[i]->name == NHashedString(name))
				top->Select((int)i);
		Send(EMenuMessage::Accept);
	}
	// The open menus, bottom first, by the class they are.
	Log Stack() const
	{
		Log kinds;
		for (NGameMenu* menu : menus->menuStack)
		{
			// A recording menu gives its own tag, which is how the replaced pages are told apart.
			// A class not listed here becomes a question mark, so an unexpected menu fails the
			// comparison instead of vanishing from it.
			if (const RecordingMenu* recording = dynamic_cast<RecordingMenu*>(menu))
				kinds.push_back(recording->tag);
			else if (dynamic_cast<NDefaultConfirmationMenu*>(menu))
				kinds.push_back("question");
			else if (dynamic_cast<NDefaultPauseMenu*>(menu))
				kinds.push_back("pause");
			else if (dynamic_cast<NDefaultOptionsMenu*>(menu))
				kinds.push_back("options");
			else if (dynamic_cast<NDefaultGameOptionsMenu*>(menu))
				kinds.push_back("game options");
			else if (dynamic_cast<NDefaultAboutMenu*>(menu))
				kinds.push_back("about");
			else if (dynamic_cast<NDefaultTitleScreenMenu*>(menu))
				kinds.push_back("title");
			else
				kinds.push_back("?");
		}
		return kinds;
	}
	static std::vector<float> Rows(const NGameMenu& menu)
	{
		std::vector<float> rows;
		for (const NMenuButton* button : menu.buttons)
			rows.push_back(button->y);
		return rows;
	}

	PagesGame game;
	NMenuMgr* menus = NMenuMgr::GetInstance();
};
} // namespace

TEST_F(Pages, TheOptionsColumnIsCentredOn384WithBackLast)
{
	const struct
	{
		int entries;
		std::vector<float> rows;
	} cases[] = {{0, {384}}, {3, {300, 356, 412, 468}}};
	for (const auto& c : cases)
	{
		GameOptions options(c.entries);
		// Called on the finished object, because a virtual call made from the base constructor
		// would not reach the entries GameOptions supplies.
		options.SetUpButtons();
		EXPECT_EQ(Rows(options), c.rows) << c.entries;
		EXPECT_EQ(options.buttons[options.buttons.count - 1]->name, NHashedString("Back"));
		EXPECT_EQ(options.underlays.count, 1u);
	}
	NDefaultOptionsMenu* engine = static_cast<NDefaultOptionsMenu*>(game.GetOptionsMenu());
	EXPECT_EQ(Rows(*engine), (std::vector<float>{216, 272, 328, 384, 440, 496, 552}));
	Log names;
	for (const NMenuButton* button : engine->buttons)
		names.push_back(button->name.getString());
	EXPECT_EQ(names, (Log{"Game", "Video", "Audio", "Controls", "Language", "About", "Back"}));
	// This root was never handed to the manager, so the test has to delete it.
	delete engine;
}

TEST_F(Pages, EachEntryOpensItsPageForwardAndBackClosesTheRoot)
{
	Show(game.GetOptionsMenu());
	const struct
	{
		const char* entry;
		const char* page;
	} cases[] = {{"Game", "game options"}, {"Video", "Video"},       {"Audio", "Audio"},
	             {"Controls", "Controls"}, {"Language", "Language"}, {"About", "about"}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.entry);
		Choose(c.entry);
		// The direction is set when the request is made, so it can be read before Settle.
		EXPECT_EQ(menus->navigation, MenuNavigation_Forward);
		Settle();
		EXPECT_EQ(Stack(), (Log{"options", c.page}));
		// Closing the page puts the root back on top, where the next Choose looks for its button.
		menus->CloseMenu(MenuNavigation_Back);
		Settle();
	}
	Choose("Back");
	EXPECT_EQ(menus->navigation, MenuNavigation_Back);
	Settle();
	EXPECT_EQ(Stack(), Log{});
}

TEST_F(Pages, ADerivedRootHandlesItsOwnNamesFirstAndUnknownNamesDoNothing)
{
	GameOptions* options = new GameOptions(3);
	options->SetUpButtons();
	Show(options);
	Choose("Mine");
	EXPECT_EQ(menus->requestQueue.count, 0u) << "no page of that name";
	// With nothing selected an accept still reaches HandleSubMenu, carrying the empty name, and
	// must not open a page or close the root.
	options->Select(-1);
	Send(EMenuMessage::Accept);
	EXPECT_EQ(options->handled, (Log{"Mine", ""})) << "no selection: the empty name";
	EXPECT_EQ(menus->requestQueue.count, 0u);
	Send(EMenuMessage::Cancel);
	Settle();
	EXPECT_EQ(Stack(), Log{}) << "the cancel input closes it without asking";
}

TEST_F(Pages, LeavingTheGameOptionsAsksOnlyWithChangesPending)
{
	const struct
	{
		const char* what;
		bool pending;
		bool viaCancel;
		// The question's answer, when one comes: its button's index.
		int answer;
		Log stack;
	} cases[] = {
	    {"Back, nothing changed", false, false, -1, {"below"}},
	    {"cancel, nothing changed", false, true, -1, {"below"}},
	    {"Back, then Yes", true, false, NDefaultConfirmationMenu::YES, {"below"}},
	    {"cancel, then No", true, true, NDefaultConfirmationMenu::NO, {"below"}},
	    {"Back, then Cancel", true, false, NDefaultConfirmationMenu::CANCEL, {"below", "game options"}},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		Show(new RecordingMenu("below", game.log));
		NGameMenu* page = Show(game.GetGameOptionsMenu());
		EXPECT_TRUE(page->cancelHandled);
		page->changesPending = c.pending;
		// The page opens with Back selected, so a plain accept is enough to press it.
		Send(c.viaCancel ? EMenuMessage::Cancel : EMenuMessage::Accept);
		Settle();
		if (c.answer >= 0)
		{
			NDefaultConfirmationMenu* question = dynamic_cast<NDefaultConfirmationMenu*>(menus->TopMenu());
			ASSERT_NE(question, nullptr);
			EXPECT_TRUE(question->HasCancel);
			EXPECT_EQ(question->selectedIndex, NDefaultConfirmationMenu::CANCEL) << "opens on Cancel";
			question->Select(c.answer);
			Send(EMenuMessage::Accept);
			Settle();
		}
		EXPECT_EQ(Stack(), c.stack);
		// Empties the stack for the next case, since the last one leaves the page open.
		menus->CloseAll(MenuNavigation_Back);
		Settle();
	}

	NGameMenu* page = Show(game.GetGameOptionsMenu());
	// No changes are pending, so Back would close the page at once without a question. That the
	// page is still there shows the added button was not taken for Back.
	page->AddButton(new NMenuButton());
	page->Select(1);
	Send(EMenuMessage::Accept);
	Settle();
	EXPECT_EQ(Stack(), Log{"game options"}) << "only the first button is Back";
}

TEST_F(Pages, ThePauseMenusButtonsFollowTheDemoModeAndCancelResumes)
{
	const struct
	{
		bool demo;
		Log names;
		// The column keeps its top at 328 and does not recentre: two buttons centred on 384 would
		// stand at 356 and 412.
		std::vector<float> rows;
	} cases[] = {{false, {"Resume", "Options", "Title"}, {328, 384, 440}}, {true, {"Resume", "Title"}, {328, 384}}};
	for (const auto& c : cases)
	{
		// Set before the menu is built, because the constructor chooses the buttons.
		game.DemoMode = c.demo;
		NDefaultPauseMenu pause;
		Log names;
		for (const NMenuButton* button : pause.buttons)
			names.push_back(button->name.getString());
		EXPECT_EQ(names, c.names);
		EXPECT_EQ(Rows(pause), c.rows);
		EXPECT_TRUE(pause.AllowDemoReset());
		EXPECT_TRUE(pause.CanFadeBackgroundIn());
		EXPECT_TRUE(pause.CanFadeBackgroundOut());
	}
	// The loop ends in demo mode, in which the menu has no Options button for the last part to
	// choose.
	game.DemoMode = false;
	for (const bool viaCancel : {false, true})
	{
		Show(game.GetPauseMenu());
		if (viaCancel)
			Send(EMenuMessage::Cancel);
		else
			Choose("Resume");
		Settle();
		EXPECT_EQ(Stack(), Log{}) << (viaCancel ? "cancel" : "Resume");
	}
	Show(game.GetPauseMenu());
	Choose("Options");
	Settle();
	EXPECT_EQ(Stack(), (Log{"pause", "options"}));
}

TEST_F(Pages, TitleFromThePauseMenuAsksThenResetsAndLeavesANewTitleAlone)
{
	const struct
	{
		const char* what;
		bool demo;
		int answer;
		// The reset must come before the title is made. The title's flag is the opposite of the
		// demo mode, and the new menu's two continuity fields follow it.
		Log calls;
		Log stack;
		bool continuity;
	} cases[] = {
	    {"No", false, NDefaultConfirmationMenu::NO, {}, {"below", "pause"}, false},
	    {"Yes", false, NDefaultConfirmationMenu::YES, {"reset true", "title true"}, {"title"}, true},
	    {"Yes in demo mode", true, NDefaultConfirmationMenu::YES, {"reset true", "title false"}, {"title"}, false},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		game.DemoMode = c.demo;
		game.calls.clear();
		Show(new RecordingMenu("below", game.log));
		Show(game.GetPauseMenu());
		Choose("Title");
		Settle();
		NDefaultConfirmationMenu* question = dynamic_cast<NDefaultConfirmationMenu*>(menus->TopMenu());
		ASSERT_NE(question, nullptr);
		EXPECT_FALSE(question->HasCancel);
		question->Select(c.answer);
		Send(EMenuMessage::Accept);
		EXPECT_EQ(game.calls, c.calls) << "the reset at once, inside the answer";
		if (c.answer == NDefaultConfirmationMenu::YES)
		{
			// The order matters: the new title is queued after the request to close everything, so
			// it is not closed with the old menus. The question is still open here, as no update
			// has run since the answer.
			ASSERT_EQ(menus->requestQueue.count, 3u);
			EXPECT_EQ(menus->requestQueue[0].type, NMenuMgr::APIMessage::Close) << "the question's own";
			EXPECT_EQ(menus->requestQueue[1].type, NMenuMgr::APIMessage::CloseAll);
			EXPECT_EQ(menus->requestQueue[2].type, NMenuMgr::APIMessage::Open);
			EXPECT_EQ(menus->requestQueue[2].menu->continuityBackground, c.continuity);
			EXPECT_EQ(menus->requestQueue[2].menu->continuityScroll, c.continuity);
		}
		Settle();
		EXPECT_EQ(Stack(), c.stack);
		menus->CloseAll(MenuNavigation_Back);
		Settle();
	}
}

TEST_F(Pages, TheAboutPageClosesOnBackAndOnCancelButNotOnItsSiteButton)
{
	NGameMenu* about = Show(game.GetAboutMenu());
	ASSERT_EQ(about->buttons.count, 3u);
	EXPECT_EQ(about->selectedIndex, 0) << "Back";
	EXPECT_EQ(about->buttons[2]->text, NString(NDefaultAboutMenu::SiteAddress)) << "shown as it stands";
	EXPECT_FALSE(about->buttons[1]->Selectable()) << "the text";
	// Chosen twice to show that a first accept neither closes the page nor queues anything that a
	// second would add to.
	Choose("SiteButton");
	Choose("SiteButton");
	EXPECT_EQ(menus->requestQueue.count, 0u) << "it stays";
	about->Select(0);
	Send(EMenuMessage::Accept);
	Settle();
	EXPECT_EQ(Stack(), Log{});
	// The first page has been closed, so the cancel input is tried on a new one.
	Show(game.GetAboutMenu());
	Send(EMenuMessage::Cancel);
	Settle();
	EXPECT_EQ(Stack(), Log{});
}
