#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MenuWindowFixture.h"
#include "NDefaultAboutMenu.h"
#include "NDefaultOptionsMenu.h"
#include "NMenuButton.h"
#include "NMenuMgr.h"
#include "RecordingMenu.h"

// The engine's options root and about page as a player works them in the window of the engine's
// application.

namespace
{
class OptionsMenusGL : public MenuWindowFixture
{
protected:
	void SetUp() override
	{
		StartMenus(1024, 768, nullptr, false, "DoLogging: true\r\n");
		Show(options = game->GetOptionsMenu());
	}

	size_t URLLines()
	{
		const std::string line = std::string("Opening URL ") + NDefaultAboutMenu::SiteAddress + " in a new window";
		const std::vector<std::string> lines = LogLines();
		return (size_t)std::count(lines.begin(), lines.end(), line);
	}

	NGameMenu* options = nullptr;
	// Outlives the menus, which the application's shut-down closes.
	std::vector<std::string> log;
};
} // namespace

TEST_F(OptionsMenusGL, TabWalksTheColumnUnderTheHighlightAndWrapsFromBackToTheFirst)
{
	EXPECT_EQ(Brightest(options), 0);
	const int rows = (int)options->buttons.count;
	for (int step = 1; step <= rows; ++step)
	{
		Tap(XK_Tab);
		EXPECT_EQ(options->selectedIndex, step % rows);
		EXPECT_EQ(Brightest(options), step % rows) << "step " << step;
	}
	Tap(XK_Escape);
	Settle();
	EXPECT_TRUE(menus->Empty()) << "the cancel input closes the root without asking";
}

TEST_F(OptionsMenusGL, TheAboutPageOpensTheSitePageOnEveryAcceptAndStays)
{
	const NMenuButton* about = options->buttons[5];
	ASSERT_EQ(about->name, NHashedString("About"));
	Click(NVec2(about->x, about->y));
	Settle();
	NDefaultAboutMenu* page = dynamic_cast<NDefaultAboutMenu*>(menus->TopMenu());
	ASSERT_NE(page, nullptr);
	Tap(XK_Up);
	ASSERT_EQ(page->buttons[(unsigned int)page->selectedIndex]->name, NHashedString("SiteButton"));
	Tap(XK_Return);
	EXPECT_EQ(URLLines(), 1u);
	SDL_Delay(60);
	Tap(XK_Return);
	EXPECT_EQ(URLLines(), 2u) << "once per accept";
	Settle();
	EXPECT_EQ(menus->TopMenu(), page) << "it stays";
	Tap(XK_Escape);
	Settle();
	EXPECT_EQ(menus->TopMenu(), options);
}

// Enter on the button that leaves a page and Escape in the same frame: the page asks for its close
// once, so the menu beneath stays open.
TEST_F(OptionsMenusGL, EnterOnTheLeavingButtonAndEscapeInOneFrameCloseOnlyThePage)
{
	menus->CloseAll(MenuNavigation_Back);
	Settle();
	RecordingMenu* beneath = new RecordingMenu("beneath", log);
	Show(beneath);
	const struct
	{
		const char* what;
		NGameMenu* (NBaseGame::*factory)();
		// To the button that leaves, from the one selected on opening.
		std::vector<KeySym> keys;
	} pages[] = {
	    {"the options root's Back", &NBaseGame::GetOptionsMenu, {XK_Up}},
	    {"the game options' Back", &NBaseGame::GetGameOptionsMenu, {}},
	    {"the pause menu's Resume", &NBaseGame::GetPauseMenu, {}},
	    {"the about page's Back", &NBaseGame::GetAboutMenu, {}},
	};
	for (const auto& page : pages)
	{
		SCOPED_TRACE(page.what);
		NGameMenu* shown = (game->*page.factory)();
		Show(shown);
		for (KeySym key : page.keys)
			Tap(key);
		const NMenuButton* selected = shown->ButtonAt(shown->selectedIndex);
		ASSERT_NE(selected, nullptr);
		input.PressKey(XK_Return);
		input.PressKey(XK_Escape);
		Frame();
		input.ReleaseKey(XK_Return);
		input.ReleaseKey(XK_Escape);
		Settle();
		EXPECT_EQ(menus->menuStack.count, 1u);
		EXPECT_EQ(menus->TopMenu(), beneath);
	}
}
