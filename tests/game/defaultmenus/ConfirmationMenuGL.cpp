/*
 * Each test opens a confirmation question above a recording menu, answers it by simulated input
 * and then compares two results: the callbacks' entries in the shared Calls list and what is left
 * on the menu stack. Ask wires the question to those callbacks and shows it. Settle has to run
 * before the stack is checked, because an answered question needs further frames to close. The
 * last test instead measures the panel's box and samples its drawn edges.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "MenuWindowFixture.h"
#include "NDefaultConfirmationMenu.h"
#include "NInputHandler.h"
#include "NMenuButton.h"
#include "NMenuLabel.h"
#include "NMenuMgr.h"
#include "NMenuUnderlay.h"
#include "QuestionCalls.h"
#include "RecordingMenu.h"
#include "VirtualJoystick.h"

// The engine's question as a player answers it: keys, clicks and a pad into the window of the
// engine's application, over a menu that asked it.

namespace
{
using Log = std::vector<std::string>;
using QuestionCalls::Calls;

class ConfirmationMenuGL : public MenuWindowFixture
{
protected:
	void SetUp() override
	{
		StartMenus(1024, 768);
		// Calls lives outside the fixture, so answers from an earlier test would otherwise still
		// be in it.
		Calls.clear();
		Show(opener = new RecordingMenu("opener", log));
	}

	NDefaultConfirmationMenu* Ask(bool withCancel)
	{
		NDefaultConfirmationMenu* question = game->GetConfirmationMenu(withCancel);
		question->SetConfirmationText(NString("Leave the game?"));
		question->OnConfirmed = QuestionCalls::Confirmed;
		question->OnRejected = QuestionCalls::Rejected;
		// The callbacks record this menu's tag, which is why the expected entries end in "opener".
		question->CallbackMenu = opener;
		Show(question);
		return question;
	}
	bool OnlyTheOpenerLeft() const
	{
		// Both halves are needed: the count alone would accept a leftover question, the top alone
		// a stack with more menus beneath.
		return menus->menuStack.count == 1 && menus->TopMenu() == opener;
	}

	Log log;
	RecordingMenu* opener = nullptr;
};
} // namespace

TEST_F(ConfirmationMenuGL, ArrowsWalkTheRowUnderTheHighlightAndEnterAnswers)
{
	NDefaultConfirmationMenu* question = Ask(true);
	EXPECT_EQ(Brightest(question), NDefaultConfirmationMenu::CANCEL) << "on opening";
	const struct
	{
		KeySym key;
		// From Cancel at 2, Left gives 1 and 0, then wraps to 2; Right wraps back to 0 and ends on
		// 1, which is No.
		int selected;
	} moves[] = {{XK_Left, 1}, {XK_Left, 0}, {XK_Left, 2}, {XK_Right, 0}, {XK_Right, 1}};
	for (const auto& move : moves)
	{
		Tap(move.key);
		EXPECT_EQ(question->selectedIndex, move.selected);
		EXPECT_EQ(Brightest(question), move.selected) << "the highlight moved along";
	}
	Tap(XK_Return);
	EXPECT_EQ(Calls, Log{"rejected opener"});
	Settle();
	EXPECT_TRUE(OnlyTheOpenerLeft());
}

TEST_F(ConfirmationMenuGL, EscapeLeavesTheOpenerAsItWasOrAnswersNo)
{
	Ask(true);
	Tap(XK_Escape);
	Settle();
	EXPECT_EQ(Calls, Log{}) << "with Cancel: closed, nothing called";
	EXPECT_TRUE(OnlyTheOpenerLeft());
	// Calls is still empty here, so the one entry expected below comes from this second question.
	Ask(false);
	Tap(XK_Escape);
	Settle();
	EXPECT_EQ(Calls, Log{"rejected opener"}) << "without Cancel: as No";
	EXPECT_TRUE(OnlyTheOpenerLeft());
}

TEST_F(ConfirmationMenuGL, EnterAndEscapeInOneFrameAnswerOnce)
{
	NDefaultConfirmationMenu* question = Ask(false);
	Tap(XK_Left);
	ASSERT_EQ(question->selectedIndex, NDefaultConfirmationMenu::YES);
	// Both keys go down before a single frame, which two Taps could not do. A second answer would
	// add "rejected opener", and a second close would take the opener away.
	input.PressKey(XK_Return);
	input.PressKey(XK_Escape);
	Frame();
	input.ReleaseKey(XK_Return);
	input.ReleaseKey(XK_Escape);
	Settle();
	EXPECT_EQ(Calls, Log{"confirmed opener"});
	EXPECT_TRUE(OnlyTheOpenerLeft()) << "one close: the opener stays";
}

TEST_F(ConfirmationMenuGL, AClickOnAButtonAnswersWithIt)
{
	NDefaultConfirmationMenu* question = Ask(true);
	const NMenuButton* yes = question->buttons[NDefaultConfirmationMenu::YES];
	Click(NVec2(yes->x, yes->y));
	Settle();
	EXPECT_EQ(Calls, Log{"confirmed opener"});
	question = Ask(true);
	const NMenuButton* cancel = question->buttons[NDefaultConfirmationMenu::CANCEL];
	Click(NVec2(cancel->x, cancel->y));
	Settle();
	// The list is not cleared between the clicks, so the unchanged single entry shows that Cancel
	// added none.
	EXPECT_EQ(Calls, Log{"confirmed opener"}) << "Cancel calls nothing";
	EXPECT_TRUE(OnlyTheOpenerLeft());
}

TEST_F(ConfirmationMenuGL, APadWalksAndAnswers)
{
	std::unique_ptr<VirtualJoystick> pad(VirtualJoystick::Controller("Question Pad"));
	NInputHandler* handler = NInputHandler::GetInstance();
	// The pad is plugged in after the application started, so the list is refreshed before the pad
	// is selected by name.
	handler->availableJoysticks = handler->EnumJoysticks();
	handler->SelectJoystickByName(nullptr, "Question Pad");
	const auto press = [&](int button)
	{
		pad->SetButton(button, true);
		Frame();
		pad->SetButton(button, false);
		Frame();
	};
	NDefaultConfirmationMenu* question = Ask(false);
	press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
	EXPECT_EQ(question->selectedIndex, NDefaultConfirmationMenu::YES);
	press(SDL_CONTROLLER_BUTTON_A);
	Settle();
	EXPECT_EQ(Calls, Log{"confirmed opener"});
	Ask(false);
	press(SDL_CONTROLLER_BUTTON_B);
	Settle();
	EXPECT_EQ(Calls, (Log{"confirmed opener", "rejected opener"}));
	EXPECT_TRUE(OnlyTheOpenerLeft());
}

TEST_F(ConfirmationMenuGL, ALongPromptGetsOnePanelAroundItAndTheButtons)
{
	NDefaultConfirmationMenu* question = game->GetConfirmationMenu(false);
	// Setting a text twice checks that the second call leaves one panel, fitted to the new prompt.
	question->SetConfirmationText(NString("Short"));
	const std::string text = "Really leave the game now?";
	question->SetConfirmationText(NString(text.c_str()));
	ASSERT_EQ(question->underlays.count, 1u);
	const NMenuLabel* prompt = question->PromptLabel;
	const NMenuUnderlay* panel = question->underlays[0];
	ASSERT_GT(prompt->width, 704.0f - 320.0f) << "wider than the row";
	const NMenuButton* yes = question->buttons[0];
	EXPECT_EQ(yes->text, NString("Yes")) << "the test's strings";
	// The margins are 80 units at each side and 64 above and below, so a prompt 400 wide would get
	// a panel of 560.
	EXPECT_EQ(panel->left, prompt->left - 80);
	EXPECT_EQ(panel->width, prompt->width + 160);
	EXPECT_EQ(panel->top, prompt->top - 64);
	EXPECT_EQ(panel->top + panel->height, yes->top + yes->height + 64) << "the buttons' row is the lowest";
	Show(question);
	// The panel's light edge lies where its box says, 80 units left of the prompt.
	const Picture picture = Shown();
	const auto brightness = [&](float x, float y)
	{
		// Takes menu units and answers the strongest colour channel, 0 to 255, of the pixel there.
		const NVec2 at = WindowPixel(NVec2(x, y));
		const NColor8 c = picture.At((int)at.x, (int)at.y);
		return std::max({(int)c.r, (int)c.g, (int)c.b});
	};
	// Half the height keeps the samples away from the panel's corners.
	const float middle = panel->top + panel->height * 0.5f;
	EXPECT_GT(brightness(panel->left + 0.5f, middle), 150) << "the edge";
	// Outside lies the engine's grey empty picture under the menus' darkening.
	EXPECT_LT(brightness(panel->left - 4, middle), 64) << "outside";
	EXPECT_GT(brightness(panel->left + panel->width - 0.5f, middle), 150);
}
