/*
 * Drives the campaign list as a player would and checks the widgets, the drawn text, the menu
 * stack and the autosave file. Each test calls Open, which tops up the campaign files and puts the
 * list over the title that the base fixture opened. Input then goes through whole frames, and
 * Settle lets a page change finish before the stack is looked at. The tests with a saved game
 * write it before opening the list, so that they can tell whether leaving, choosing or failing to
 * choose touched it.
 */
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <cstdio>
#include <set>
#include <string>

#include "CampaignLoadingMenu.h"
#include "CampaignMenu.h"
#include "CampaignPagesGL.h"
#include "HalcyraTitleScreenMenu.h"
#include "NMenuButton.h"
#include "NMenuMgr.h"
#include "Player.h"
#include "SelectedController.h"
#include "TestFiles.h"

// The campaign list over the title screen, worked with keys, clicks and a pad: its pages, its
// entries and what choosing one does to the saved game.

namespace
{
class CampaignMenuGL : public CampaignPagesGL
{
protected:
	// The files have to be in place before the page is built. A failed assertion inside
	// ListCampaigns only leaves that function, so Open still goes on; callers check the result for
	// null, which means that another menu is on top.
	CampaignMenu* Open(unsigned int total)
	{
		ListCampaigns(total);
		menus->OpenMenu(new CampaignMenu(), MenuNavigation_Forward);
		Settle();
		return dynamic_cast<CampaignMenu*>(menus->TopMenu());
	}
	// The entry's campaign index on its page, -1 when the list lacks the file.
	static int IndexOf(const CampaignMenu& list, const char* file)
	{
		// The index runs over all pages, not the shown one: with six to a page, index 6 is the
		// first entry of page two.
		for (unsigned int i = 0; i < list.CampaignFiles.count; ++i)
			if (list.CampaignFiles[i] == file)
				return (int)i;
		return -1;
	}
};
} // namespace

TEST_F(CampaignMenuGL, PagesOfSixWrapBothWaysAndOnePageHidesThePaging)
{
	// The totals must rise, because files from one case stay for the next: the second case adds
	// one to the six, while going from seven to six would fail in ListCampaigns.
	const struct
	{
		unsigned int total;
		const char* firstPage;
		bool paging;
		unsigned int lastPageEntries;
		const char* lastPage;
	} cases[] = {
	    {6, "1 / 1", false, 6, "1 / 1"},
	    {7, "1 / 2", true, 1, "2 / 2"},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.total);
		CampaignMenu* list = Open(c.total);
		ASSERT_NE(list, nullptr);
		ASSERT_EQ(list->CampaignFiles.count, c.total);
		EXPECT_EQ(list->selectedIndex, CampaignMenu::FIRST_ENTRY) << "the first campaign is selected";
		EXPECT_TRUE(Shows(c.firstPage));
		// Five fixed widgets come on top of the entries, so a full page has 11 and the second page
		// of seven campaigns has 6.
		EXPECT_EQ(list->buttons.count, 5u + 6u);
		for (unsigned int k = 0; k < 6; ++k)
			EXPECT_TRUE(Shows(std::to_string(k + 1) + ". " + list->CampaignNames[k].GetText())) << k;
		// Hidden paging widgets stay in the list and are moved 10000 units down, 640 becoming
		// 10640, so the indexes of the entries do not shift. Widget 3 cannot be selected even
		// while paging is shown.
		for (int index : {1, 2, 3})
		{
			EXPECT_EQ(list->buttons[index]->y, c.paging ? 640.0f : 10640.0f) << index;
			EXPECT_EQ(list->buttons[index]->Selectable(), c.paging && index != 3) << index;
		}
		// The selection starts on the first of six entries, so the sixth press already leaves the
		// last one and eight presses go past the end of the list.
		std::set<int> reached;
		for (int press = 0; press < 8; ++press)
		{
			Tap(XK_Down);
			reached.insert(list->selectedIndex);
		}
		if (!c.paging)
		{
			EXPECT_EQ(reached.count(1) + reached.count(2), 0u) << "no key reaches the hidden paging";
		}
		// Numbering carries on across pages, so the single entry of page two is 7. The last two
		// clicks on next go from page one to two and round to one again.
		if (c.paging)
		{
			Click(list->buttons[1]);
			EXPECT_TRUE(Shows(c.lastPage)) << "previous on the first page shows the last";
			EXPECT_EQ(list->buttons.count, 5u + c.lastPageEntries);
			EXPECT_TRUE(Shows("7. " + std::string(list->CampaignNames[6].GetText())));
			Click(list->buttons[2]);
			EXPECT_TRUE(Shows(c.firstPage)) << "next on the last page shows the first";
			Click(list->buttons[2]);
			Click(list->buttons[2]);
			EXPECT_TRUE(Shows(c.firstPage));
		}
		// The title has to be on top again before the next case opens its own list.
		Tap(XK_Escape);
		Settle();
		ASSERT_NE(dynamic_cast<HalcyraTitleScreenMenu*>(menus->TopMenu()), nullptr);
	}
}

TEST_F(CampaignMenuGL, AnEntryTooWideIsFittedToExactly928UnitsAndTheOthersKeepTheirScale)
{
	CampaignMenu* list = Open(7);
	ASSERT_NE(list, nullptr);
	const int longest = IndexOf(*list, "Longest.vdd");
	ASSERT_GE(longest, 0);
	// Where the wide entry falls depends on the listing's order, so the page is turned only if it
	// is not on the first. Index 6 turns the page and gives 6 % 6 = 0, the first entry there;
	// index 5 stays and is the sixth.
	if (longest >= CampaignMenu::PER_PAGE)
		Click(list->buttons[2]);
	const NMenuButton* wide = list->buttons[CampaignMenu::FIRST_ENTRY + longest % CampaignMenu::PER_PAGE];
	ASSERT_NE(Drawn(wide->text.GetText()), nullptr);
	EXPECT_NEAR(wide->width, 928.0f, 0.01f);
	EXPECT_EQ(wide->left, 48.0f);
	// Copied now, as the comparison is made after the page has turned and the entries have
	// changed.
	const float fitted = wide->scale;
	// The other page's first entry.
	Click(list->buttons[2]);
	const NMenuButton* plain = list->buttons[CampaignMenu::FIRST_ENTRY];
	EXPECT_LT(plain->width, 928.0f);
	EXPECT_LT(fitted, plain->scale) << "only the wide entry is scaled down";
}

TEST_F(CampaignMenuGL, TheSelectedEntrysCampaignNameIsDrawnCentredBelowTheList)
{
	CampaignMenu* list = Open(6);
	ASSERT_NE(list, nullptr);
	SelectedController pad("Campaign Pad");
	for (unsigned int k = 0; k < 3; ++k)
	{
		SCOPED_TRACE(k);
		ASSERT_EQ(list->selectedIndex, CampaignMenu::FIRST_ENTRY + (int)k);
		// The entries are drawn with their number in front, so text equal to the bare name can
		// only be the line below the list. That is also why the other five names must not be
		// found.
		const std::string name = list->CampaignNames[k].GetText();
		const NFont::QueuedString* below = Drawn(name);
		ASSERT_NE(below, nullptr);
		EXPECT_EQ(below->y, 368.0f);
		EXPECT_EQ(below->scaleX, 0.5f);
		// Measured at the scale the line is drawn with, 0.5, so that x plus half the width is its
		// middle: a name 200 wide has to start at x 412.
		float width = 0.0f;
		float height = 0.0f;
		halcyra->GetDefaultMenuFont()->MeasureText(name.c_str(), (int)name.size(), width, height, 0.5f, 0.5f, 768.0f,
		                                           768.0f);
		EXPECT_NEAR(below->x + width / 2.0f, 512.0f, 0.01f);
		for (unsigned int other = 0; other < 6; ++other)
		{
			if (other != k)
			{
				EXPECT_EQ(Drawn(list->CampaignNames[other].GetText()), nullptr) << other;
			}
		}
		// Press and release each get a frame, so one round moves the selection by exactly one
		// entry.
		pad.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
		Frame();
		pad.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
		Frame();
	}
}

TEST_F(CampaignMenuGL, BackAndCancelReturnToTheTitleWithTheSaveUntouched)
{
	WriteQuickSave("Meadow.vdd", "Field", POINT{1, 0}, NVec2(200.0f, 202.0f));
	// The whole file is compared byte for byte, so even a rewrite with other content would show.
	const std::string saved = ReadBytes(Saved("autosave.nsd"));
	ASSERT_FALSE(saved.empty());
	for (bool click : {true, false})
	{
		SCOPED_TRACE(click ? "Back clicked" : "Escape");
		CampaignMenu* list = Open(6);
		ASSERT_NE(list, nullptr);
		if (click)
			Click(list->buttons[0]);
		else
			Tap(XK_Escape);
		Settle();
		EXPECT_NE(dynamic_cast<HalcyraTitleScreenMenu*>(menus->TopMenu()), nullptr);
		EXPECT_EQ(menus->menuStack.count, 1u);
		EXPECT_EQ(ReadBytes(Saved("autosave.nsd")), saved);
		EXPECT_EQ(halcyra->world.campaignId, NHashedString());
	}
}

TEST_F(CampaignMenuGL, ACampaignChosenDeletesTheAutosaveAndStartsThroughTheLoadingPage)
{
	// The save lies in room (1, 0) of the same campaign, so ending in room 0 tells a new game from
	// a continued one.
	WriteQuickSave("Meadow.vdd", "Field", POINT{1, 0}, NVec2(200.0f, 202.0f));
	CampaignMenu* list = Open(6);
	ASSERT_NE(list, nullptr);
	const int meadow = IndexOf(*list, "Meadow.vdd");
	ASSERT_GE(meadow, 0);
	// All six campaigns fit on one page and the first is selected, so as many presses as the index
	// reach the entry.
	for (int k = 0; k < meadow; ++k)
		Tap(XK_Down);
	ASSERT_EQ(list->selectedIndex, CampaignMenu::FIRST_ENTRY + meadow);
	halcyra->player->SetDeaths(9);
	Tap(XK_Return);
	// Looked at straight after the key, since the campaign start writes a new autosave later on.
	EXPECT_TRUE(ReadBytes(Saved("autosave.nsd")).empty()) << "deleted before the loading page";
	EXPECT_EQ(halcyra->player->GetDeaths(), 0) << "a new game's stats";
	ASSERT_NE(AwaitTop<CampaignLoadingMenu>(), nullptr);
	EXPECT_EQ(menus->menuStack.count, 3u) << "title, list and the loading page above them";
	AwaitClosed();
	EXPECT_EQ(halcyra->world.campaignId, NHashedString("Meadow.vdd"));
	EXPECT_TRUE(menus->Empty());
	EXPECT_EQ(halcyra->world.mapName, NHashedString("Field"));
	EXPECT_EQ(halcyra->world.currentRoomX, 0) << "the entry, not the quick-save";
	EXPECT_TRUE(halcyra->player->spawned);
	EXPECT_FALSE(ReadBytes(Saved("autosave.nsd")).empty()) << "the new game's first checkpoint";
}

TEST_F(CampaignMenuGL, WithoutAPlayerChoosingACampaignOnlyClosesTheList)
{
	WriteQuickSave("Meadow.vdd", "Field", POINT{1, 0}, NVec2(200.0f, 202.0f));
	CampaignMenu* list = Open(6);
	ASSERT_NE(list, nullptr);
	// The player is missing only while the choice is handled and is put back before the checks, so
	// no failure can leave the game without it.
	Player* player = halcyra->player;
	halcyra->player = nullptr;
	Tap(XK_Return);
	Settle();
	halcyra->player = player;
	EXPECT_NE(dynamic_cast<HalcyraTitleScreenMenu*>(menus->TopMenu()), nullptr);
	EXPECT_FALSE(ReadBytes(Saved("autosave.nsd")).empty()) << "nothing deleted";
	EXPECT_EQ(halcyra->world.campaignId, NHashedString());
	EXPECT_TRUE(LogHas("The campaign list: no player to start a new game with; the page closes", "Quintarra"));
}

TEST_F(CampaignMenuGL, AFileWithoutACampaignNameIsListedByItsNumberAlone)
{
	WriteUserFile("Mods/", "Nameless.vdd", ReadBytes(std::string(HALCYRA_TEST_MENU_CAMPAIGNS) + "Nameless.vdd"),
	              "Quintarra");
	CampaignMenu* list = Open(6);
	// The fixture's TearDown does not know this file, so it is removed here, once the list has
	// read it and before an assertion can end the test.
	std::remove(Mod("Nameless.vdd").c_str());
	ASSERT_NE(list, nullptr);
	const int nameless = IndexOf(*list, "Nameless.vdd");
	ASSERT_GE(nameless, 0);
	EXPECT_STREQ(list->CampaignNames[nameless].GetText(), "");
	// The number is the index plus one and keeps its full stop and space: index 5 shows "6. ".
	EXPECT_TRUE(Shows(std::to_string(nameless + 1) + ". "));
}
