/*
 * Checks the credits page's layout, drawing, selection and exits. SetUp opens the options root and
 * clicks through to the credits, so each test begins with the page on top of that root. Widget 0
 * is Back and the text lines follow from 1, which is why the loops over lines start there.
 * Positions and sizes are read from the widgets, colours from the queued text and from the window
 * itself.
 */
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <string>

#include "CreditsMenu.h"
#include "GameMenuGL.h"
#include "HalcyraOptionsMenu.h"
#include "NMenuButton.h"
#include "NMenuUnderlay.h"
#include "SelectedController.h"

// The credits page opened from the game's options root in play: its lines from the game's strings,
// Back the only thing to select, and every way out back to the root.

namespace
{
class CreditsMenuGL : public GameMenuGL
{
protected:
	void SetUp() override
	{
		GameMenuGL::SetUp();
		root = halcyra->GetOptionsMenu();
		menus->OpenMenu(root, MenuNavigation_Forward);
		Settle();
		OpenCredits();
	}
	// A click on the root's Credits entry.
	void OpenCredits()
	{
		ASSERT_EQ(menus->TopMenu(), root);
		// The entry is found by its place in the root; the name check stops the test if the root's
		// order changes, before a wrong entry is clicked.
		const NMenuButton* credits = root->buttons[7];
		ASSERT_EQ(credits->name, NHashedString("Credits"));
		ClickOn(credits);
		Settle();
		ASSERT_NE(Top<CreditsMenu>(), nullptr);
	}
	// The count matters as well as the top: the root must be the only menu left, with no second
	// copy below it.
	bool BackOnRoot() const { return menus->TopMenu() == root && menus->menuStack.count == 1; }

	NGameMenu* root = nullptr;
};
} // namespace

TEST_F(CreditsMenuGL, ElevenLinesInFourGroupsAboveBackAllFromTheGamesStrings)
{
	const CreditsMenu* page = Top<CreditsMenu>();
	ASSERT_EQ(page->buttons.count, 12u);
	const NMenuButton* back = page->buttons[0];
	EXPECT_EQ(back->x, 256.0f);
	EXPECT_EQ(back->y, 672.0f);
	EXPECT_EQ(back->pinLocation, Pin_MiddleLeft);
	EXPECT_EQ(back->name, NHashedString());
	// Lines 2 to 12 of the page, at these line numbers; an empty line closes groups one to three.
	const struct
	{
		int lineNumber;
		float x;
	} lines[] = {{0, 256}, {1, 288}, {3, 256}, {4, 288}, {6, 256}, {7, 288},
	             {8, 288}, {10, 256}, {11, 288}, {12, 288}, {13, 288}};
	// The expected y is added up line by line, because the comparison is exact and a single
	// multiplication could round differently.
	float y = 96.0f;
	int lineNumber = 0;
	for (unsigned int index = 1; index < page->buttons.count; ++index)
	{
		SCOPED_TRACE(index);
		const NMenuButton* label = page->buttons[index];
		const auto& line = lines[index - 1];
		for (; lineNumber < line.lineNumber; ++lineNumber)
			CreditsMenu::AdvanceLine(y);
		EXPECT_EQ(label->x, line.x);
		EXPECT_EQ(label->y, y) << "the running single-precision sum";
		EXPECT_FALSE(label->Selectable());
		const std::string text = label->text.GetText();
		EXPECT_EQ(text.find("not found"), std::string::npos) << text;
		const NFont::QueuedString* queued = Queued(text);
		ASSERT_NE(queued, nullptr) << "drawn: " << text;
		EXPECT_NEAR(queued->topColor.r, NGameMenu::COLOR_Static.r, 2) << "the grey of text only read";
	}
	// Thirteen advances of about 30.24 lead from 96 to 489.1, which also catches a changed line
	// step that the loop above would follow.
	EXPECT_NEAR(y, 489.1f, 0.05f);
	EXPECT_GT(Brightest(page->buttons[1]), 150) << "the first heading lit in the window";
}

TEST_F(CreditsMenuGL, BackIsSelectedAndStaysSoWhateverArrowIsPressed)
{
	const CreditsMenu* page = Top<CreditsMenu>();
	for (KeySym arrow : {XK_Up, XK_Down, XK_Left, XK_Right, XK_Down})
	{
		Tap(arrow);
		EXPECT_EQ(page->selectedIndex, 0) << arrow;
		const NFont::QueuedString* back = Queued(page->buttons[0]->text.GetText());
		ASSERT_NE(back, nullptr);
		EXPECT_GE(back->topColor.r, 250) << "drawn in the selected white, not the grey of 128";
	}
	EXPECT_GT(Brightest(page->buttons[0]), 200) << "Back in white";
}

TEST_F(CreditsMenuGL, EnterEscapeAPadsBAndAClickOnBackEachReturnToTheOptionsRoot)
{
	const struct
	{
		const char* what;
		KeySym key;
		int padButton;
		bool click;
	} cases[] = {
	    {"Enter", XK_Return, -1, false},
	    {"Escape", XK_Escape, -1, false},
	    {"a pad's B", 0, SDL_CONTROLLER_BUTTON_B, false},
	    {"a click on Back", 0, -1, true},
	};
	SelectedController pad("Credits Pad");
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		// SetUp has already opened the page for the first case; the later ones start from the root
		// that the case before returned to.
		if (!Top<CreditsMenu>())
			OpenCredits();
		CreditsMenu* page = Top<CreditsMenu>();
		ASSERT_NE(page, nullptr);
		// A key of 0 means the case uses no key; the pad is the last choice, so its button is read
		// only when there is neither key nor click.
		if (c.key)
			Tap(c.key);
		else if (c.click)
			ClickOn(page->buttons[0]);
		else
			TapPad(pad, c.padButton);
		Settle();
		EXPECT_TRUE(BackOnRoot());
	}
}

TEST_F(CreditsMenuGL, TheLinesPanelSpansTheWidestLineAndBacksPanelBackAlone)
{
	const CreditsMenu* page = Top<CreditsMenu>();
	ASSERT_EQ(page->underlays.count, 2u);
	// The limits start inverted, so the first line sets both. Lines reaching from 256 to 700 would
	// need a panel of 444 + 160 = 604.
	float left = 1e9f, right = -1e9f;
	for (unsigned int index = 1; index < page->buttons.count; ++index)
	{
		left = std::min(left, page->buttons[index]->left);
		right = std::max(right, page->buttons[index]->left + page->buttons[index]->width);
	}
	EXPECT_FLOAT_EQ(page->underlays[0]->width, right - left + 160.0f) << "a longer line widens it";
	EXPECT_FLOAT_EQ(page->underlays[1]->width, page->buttons[0]->width + 160.0f);
}
