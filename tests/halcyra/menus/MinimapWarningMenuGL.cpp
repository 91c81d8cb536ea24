/*
 * Opens the notice for a campaign with a quick-save, then checks what it draws and where each way
 * of leaving it leads. The set-up writes the campaigns and the save, and Open puts a prepared
 * notice alone on the menu stack. Keys, clicks or a pad then work it while frames run, and results
 * are read from the stack, the drawn text, the loading page and the world.
 */
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <string>

#include "CampaignLoadingMenu.h"
#include "CampaignPagesGL.h"
#include "MinimapWarningMenu.h"
#include "NLocMgr.h"
#include "NMenuButton.h"
#include "NMenuMgr.h"
#include "NMenuUnderlay.h"
#include "Player.h"
#include "SelectedController.h"

// The notice before an old save is continued, the only menu as the title leaves it: its text, and
// every way on to the loading page with the campaign start it holds.

namespace
{
class MinimapWarningMenuGL : public CampaignPagesGL
{
protected:
	void SetUp() override
	{
		CampaignPagesGL::SetUp();
		ListCampaigns(2);
		WriteQuickSave("Meadow.vdd", "Field", POINT{1, 0}, NVec2(200.0f, 202.0f));
	}
	// Closing all menus first makes the notice the bottom of the stack, which the later checks of
	// menuStack[0] and a count of 2 need. The check of the top menu is an EXPECT because a gtest
	// ASSERT cannot be used in a function that returns a value.
	MinimapWarningMenu* Open(const char* key)
	{
		menus->CloseAll(MenuNavigation_Forward);
		MinimapWarningMenu* notice = new MinimapWarningMenu(NHashedString(key));
		notice->PrepCampaign("Meadow.vdd", true, false);
		menus->OpenMenu(notice, MenuNavigation_Forward);
		Settle();
		EXPECT_EQ(menus->TopMenu(), notice);
		return notice;
	}
};
} // namespace

TEST_F(MinimapWarningMenuGL, TheNoticeWrapsAt704UnitsFromX160AboveItsOkay)
{
	for (const char* key : {"MinimapWarning", "RandomizerWarning"})
	{
		SCOPED_TRACE(key);
		MinimapWarningMenu* notice = Open(key);
		const std::string text = notice->WarningText.GetText();
		EXPECT_EQ(text.find("\\n"), std::string::npos) << "escapes resolved";
		EXPECT_NE(text.find('\n'), std::string::npos);
		const NFont::QueuedString* drawn = Drawn(text);
		ASSERT_NE(drawn, nullptr);
		EXPECT_EQ(drawn->x, 160.0f);
		EXPECT_EQ(drawn->y, 160.0f);
		// From x 160 a width of 704 ends at 864, so the text's middle is 160 + 352 = 512, the x of
		// the button below.
		EXPECT_EQ(drawn->maxWidth, 704.0f);
		EXPECT_EQ(drawn->scaleX, 56.0f / (float)halcyra->GetDefaultMenuFont()->lineHeight * 0.55f);
		ASSERT_EQ(notice->buttons.count, 1u);
		EXPECT_EQ(notice->buttons[0]->x, 512.0f);
		EXPECT_EQ(notice->buttons[0]->y, 576.0f);
		EXPECT_TRUE(Shows("Okay"));
		ASSERT_EQ(notice->underlays.count, 1u);
		EXPECT_EQ(notice->underlays[0]->width, 832.0f);
		EXPECT_EQ(notice->underlays[0]->height, 576.0f);
	}
}

TEST_F(MinimapWarningMenuGL, AcceptCancelClickAndPadAllOpenTheLoadingPageOverTheNotice)
{
	const char* const ways[] = {"Return", "Escape", "click", "pad A", "pad B"};
	for (const char* way : ways)
	{
		SCOPED_TRACE(way);
		MinimapWarningMenu* notice = Open("MinimapWarning");
		SelectedController pad("Notice Pad");
		const std::string name(way);
		// A frame runs with the button down and another with it up, so the game can see the press
		// and the release separately.
		auto tapPad = [&](int button) {
			pad.Press(button, true);
			Frame();
			pad.Press(button, false);
			Frame();
		};
		if (name == "Return")
			Tap(XK_Return);
		else if (name == "Escape")
			Tap(XK_Escape);
		else if (name == "click")
			Click(notice->buttons[0]);
		else
			tapPad(name == "pad A" ? SDL_CONTROLLER_BUTTON_A : SDL_CONTROLLER_BUTTON_B);
		const CampaignLoadingMenu* loading = AwaitTop<CampaignLoadingMenu>();
		ASSERT_NE(loading, nullptr);
		EXPECT_EQ(menus->menuStack.count, 2u) << "the notice stays below";
		EXPECT_EQ(menus->menuStack[0], notice);
		EXPECT_EQ(loading->CampaignFile, "Meadow.vdd");
		EXPECT_TRUE(loading->ContinueFromCheckpoint);
		EXPECT_FALSE(loading->StartNewGame);
		AwaitClosed();
		EXPECT_TRUE(menus->Empty());
		EXPECT_EQ(halcyra->world.currentRoomX, 1) << "continued at the quick-save";
		halcyra->OnTitleScreenOpened(nullptr);
	}
}

TEST_F(MinimapWarningMenuGL, AMissingNoticeStringShowsTheNotFoundText)
{
	MinimapWarningMenu* notice = Open("NoSuchWarning");
	// The same lookup with the same unknown key gives the expected text, so the test does not
	// depend on its wording.
	const NString expected = NLocMgr::GetInstance()->GetString(NHashedString("HalcyraMenus"), NHashedString("Loading"),
	                                                           NHashedString("NoSuchWarning"));
	EXPECT_EQ(notice->WarningText, expected);
	EXPECT_TRUE(Shows(expected.GetText()));
}

TEST_F(MinimapWarningMenuGL, WithoutAPlayerTheNoticeOnlyClosesItself)
{
	Open("MinimapWarning");
	// The player is away until Settle has run, so the notice finds none while it is accepted and
	// closes. The empty campaignId then shows that no campaign was started.
	Player* player = halcyra->player;
	halcyra->player = nullptr;
	Tap(XK_Return);
	Settle();
	halcyra->player = player;
	EXPECT_TRUE(menus->Empty());
	EXPECT_EQ(halcyra->world.campaignId, NHashedString());
	EXPECT_TRUE(LogHas("The old-save notice has no player to continue with; it closes", "Quintarra"));
}
