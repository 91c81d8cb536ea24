/*
 * Hands messages straight to the menu manager and reads its stack and request queue to check how
 * questions and message boxes end. The fixture opens two recording menus first, so that one close
 * too many shows as a missing menu. Ask puts a question on top, Send answers it without advancing
 * time, and Settle runs the updates that carry out what was queued. Checks of the callbacks and
 * the queue therefore stand between Send and Settle, and checks of the stack come after Settle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NBaseGame.h"
#include "NDefaultConfirmationMenu.h"
#include "NDefaultMessageBoxMenu.h"
#include "NMenuLabel.h"
#include "NMenuMgr.h"
#include "QuestionCalls.h"
#include "RecordingMenu.h"

// Questions answered through the menu manager, with an application that is not started: which
// button opens selected, what each answer closes and calls back, and that a question is answered
// once.

namespace
{
using Log = std::vector<std::string>;
using QuestionCalls::Calls;

class Questions : public testing::Test
{
protected:
	void SetUp() override
	{
		NCore::Instance = &game;
		Calls.clear();
		menus->OpenMenu(below = new RecordingMenu("below", log), MenuNavigation_Forward);
		menus->OpenMenu(opener = new RecordingMenu("opener", log), MenuNavigation_Forward);
		Settle();
	}
	// The manager goes while game and log still exist: recording menus note their deletion in log,
	// and the members are destroyed only after TearDown.
	void TearDown() override
	{
		delete NMenuMgr::Instance;
		NCore::Instance = nullptr;
	}

	// Advances the clock by a sixteenth of a second per update until the manager is at rest. The
	// limit of 64 updates, 4 seconds of engine time, keeps a manager that never rests from hanging
	// the test.
	void Settle()
	{
		for (int frame = 0; frame < 64 && !menus->AtRest(); ++frame)
		{
			game.engineTime += 0.0625f;
			menus->Update(game.engineTime);
		}
	}
	// The question asked and shown, with its callbacks.
	NDefaultConfirmationMenu* Ask(bool withCancel, bool withMenu = true)
	{
		NDefaultConfirmationMenu* question = game.GetConfirmationMenu(withCancel);
		question->OnConfirmed = QuestionCalls::Confirmed;
		question->OnRejected = QuestionCalls::Rejected;
		question->CallbackMenu = withMenu ? opener : nullptr;
		menus->OpenMenu(question, MenuNavigation_Forward);
		Settle();
		// What opening the question did to the menus beneath is dropped, so that log holds only
		// what happens from its answer on.
		log.clear();
		return question;
	}
	// No update runs between the messages, so they act as the input of one frame: a second answer
	// meets a question that is still open but has its close queued.
	void Send(std::initializer_list<int32_t> kinds)
	{
		for (int32_t kind : kinds)
			menus->MessageInputHandler(EMenuMessage{kind}, nullptr);
	}
	// The tags of the open menus, bottom first ("question" for any other).
	Log Stack() const
	{
		Log tags;
		for (NGameMenu* menu : menus->menuStack)
		{
			const RecordingMenu* recording = dynamic_cast<RecordingMenu*>(menu);
			tags.push_back(recording ? recording->tag : "question");
		}
		return tags;
	}

	NBaseGame game;
	NMenuMgr* menus = NMenuMgr::GetInstance();
	Log log;
	RecordingMenu* below = nullptr;
	RecordingMenu* opener = nullptr;
};

const int32_t ACCEPT = EMenuMessage::Accept;
const int32_t CANCEL = EMenuMessage::Cancel;
const int32_t LEFT = EMenuMessage::NavLeft;
const int32_t RIGHT = EMenuMessage::NavRight;
} // namespace

TEST_F(Questions, EachAnswerClosesTheQuestionAndCallsBackTheOpenerAtMostOnce)
{
	const struct
	{
		const char* what;
		bool withCancel;
		bool withMenu;
		// The steps depend on where the question opens: on No without Cancel, so one LEFT reaches
		// Yes, and on Cancel otherwise, so Yes takes two.
		std::vector<int32_t> messages;
		Log calls;
	} cases[] = {
	    {"Yes", false, true, {LEFT, ACCEPT}, {"confirmed opener"}},
	    {"No", false, true, {ACCEPT}, {"rejected opener"}},
	    {"the cancel input, without Cancel", false, true, {CANCEL}, {"rejected opener"}},
	    {"Yes, with Cancel", true, true, {LEFT, LEFT, ACCEPT}, {"confirmed opener"}},
	    {"No, with Cancel", true, true, {LEFT, ACCEPT}, {"rejected opener"}},
	    {"Cancel", true, true, {ACCEPT}, {}},
	    {"the cancel input, with Cancel", true, true, {CANCEL}, {}},
	    {"a callback without its menu", false, false, {LEFT, ACCEPT}, {}},
	    {"Yes and the cancel input in one frame", false, true, {LEFT, ACCEPT, CANCEL}, {"confirmed opener"}},
	    {"the cancel input, then Yes", false, true, {CANCEL, LEFT, ACCEPT}, {"rejected opener"}},
	    {"Cancel twice", true, true, {ACCEPT, ACCEPT}, {}},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		Calls.clear();
		Ask(c.withCancel, c.withMenu);
		for (int32_t kind : c.messages)
			Send({kind});
		EXPECT_EQ(Calls, c.calls);
		// Checked before Settle, which carries the request out. This one is an assertion because
		// the next check reads the first entry.
		ASSERT_EQ(menus->requestQueue.count, 1u) << "one close";
		EXPECT_EQ(menus->requestQueue[0].type, NMenuMgr::APIMessage::Close);
		EXPECT_EQ(menus->navigation, MenuNavigation_Back);
		Settle();
		EXPECT_EQ(Stack(), (Log{"below", "opener"})) << "the opener as it was";
	}
}

TEST_F(Questions, AQuestionOpensOnNoOrOnCancelAndRightAndLeftWalkItsRow)
{
	NDefaultConfirmationMenu* two = Ask(false);
	EXPECT_EQ(two->selectedIndex, NDefaultConfirmationMenu::NO);
	EXPECT_EQ(two->buttons.count, 3u);
	EXPECT_EQ(two->buttons[2], (NMenuButton*)two->PromptLabel) << "the prompt comes last";
	// The button after No is the prompt, which cannot be selected, so the step passes over it and
	// comes round to Yes.
	Send({RIGHT});
	EXPECT_EQ(two->selectedIndex, NDefaultConfirmationMenu::YES) << "wraps past the prompt";
	Send({CANCEL});
	Settle();
	NDefaultConfirmationMenu* three = Ask(true);
	EXPECT_EQ(three->selectedIndex, NDefaultConfirmationMenu::CANCEL);
	EXPECT_EQ(three->buttons.count, 4u);
	const float row[] = {256, 512, 768};
	for (int i = 0; i < 3; ++i)
		EXPECT_EQ(three->buttons[(unsigned int)i]->x, row[i]);
	Send({LEFT});
	EXPECT_EQ(three->selectedIndex, NDefaultConfirmationMenu::NO);
}

TEST_F(Questions, WhatACallbackQueuesHappensOnceTheQuestionIsGoneAndTheOpenerIsOnTopAgain)
{
	NDefaultConfirmationMenu* question = Ask(false);
	// The callback runs inside the answer, with the question still on the stack. Its request is
	// queued behind the question's own close and so takes whatever is on top by then, which is the
	// opener.
	question->OnConfirmed = [](NGameMenu*) { NMenuMgr::GetInstance()->CloseMenu(MenuNavigation_Back); };
	Send({LEFT, ACCEPT});
	Settle();
	EXPECT_EQ(Stack(), Log{"below"}) << "the opener closed, not the question twice";
	EXPECT_NE(std::find(log.begin(), log.end(), "opener 16"), log.end()) << "on top again first";

	question = Ask(false);
	question->OnConfirmed = [](NGameMenu*) { NMenuMgr::GetInstance()->CloseAll(MenuNavigation_Back); };
	Send({LEFT, ACCEPT});
	Settle();
	EXPECT_EQ(Stack(), Log{});
	// Ask emptied log, so this is the full sequence: the last menu comes to the top once the
	// question has gone, and only then is it closed and deleted.
	EXPECT_EQ(log, (Log{"below 16", "below 15", "below deleted"}));
}

TEST_F(Questions, AMessageBoxClosesOnOKOrTheCancelInputAndSaysSoOnce)
{
	const struct
	{
		const char* what;
		std::vector<int32_t> messages;
	} cases[] = {
	    {"OK", {ACCEPT}},
	    {"the cancel input", {CANCEL}},
	    {"OK and the cancel input in one frame", {ACCEPT, CANCEL}},
	    {"the cancel input and OK", {CANCEL, ACCEPT}},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		Calls.clear();
		NDefaultMessageBoxMenu* box = new NDefaultMessageBoxMenu();
		box->OnClosed = QuestionCalls::Closed;
		box->CallbackMenu = opener;
		menus->OpenMenu(box, MenuNavigation_Forward);
		Settle();
		EXPECT_EQ(box->selectedIndex, 0) << "OK";
		EXPECT_EQ(box->buttons[1], (NMenuButton*)box->PromptLabel);
		// In the cases with two messages the second arrives before any update, and must add
		// neither a callback nor a close.
		for (int32_t kind : c.messages)
			Send({kind});
		EXPECT_EQ(Calls, Log{"closed opener"});
		EXPECT_EQ(menus->requestQueue.count, 1u);
		Settle();
		EXPECT_EQ(Stack(), (Log{"below", "opener"}));
	}
}
