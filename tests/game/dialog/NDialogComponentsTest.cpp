/*
 * Checks how a dialog consumer and provider work as a pair: linking, revealing text over time,
 * turning pages, closing, and copying the provider's tree. The fixture puts one component on each
 * of two entities and gives the provider an OnClosed event that records itself, so the recorded
 * action lines show the order in which closing does its work. Because the provider's tree yields
 * no line to show, tests set its text by hand before SetProvider hands it to the consumer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseNode.h"
#include "DefinitionXml.h"
#include "LogicWorld.h"
#include "NDialogConsumerComponent.h"
#include "NDialogProviderComponent.h"
#include "NLogicApplicator.h"

namespace
{
// The action callback is a plain function with no access to the fixture, so the fixture's
// constructor leaves its consumer here.
NDialogConsumerComponent* Listening = nullptr;
std::vector<NEntity*> ClosedOwners;

// "dialogqueue 'line'" queues the line on the listening consumer; "dialogclose" closes it again.
bool DialogActions(const NHashedString& name, const NUtilVector<NString>& tokens, NHandle, NHandle)
{
	if (name == NHashedString("dialogqueue"))
	{
		const NString& quoted = tokens[1];
		// The token still carries its quotes: 'record later' is 14 bytes, and Mid(1, 12) leaves
		// the 12 between them.
		Listening->deferredActions.push(quoted.Mid(1, quoted.byteLength - 2));
		return true;
	}
	if (name == NHashedString("dialogclose"))
	{
		Listening->CloseDialog();
		return true;
	}
	return false;
}

class Dialog : public LogicWorld
{
protected:
	Dialog()
	{
		TestActions::Register(DialogActions);
		TestActions::Reset();
		// This list outlives each test, so entries from an earlier one would spoil the counts.
		ClosedOwners.clear();
		listener = Entity();
		talker = Entity();
		consumer = listener->AddComponent<NDialogConsumerComponent>();
		provider = talker->AddComponent<NDialogProviderComponent>();
		provider->ApplyDefinitionData(
		    DefinitionXml("<DialogProvider><Event Name='OnClosed'><Action Text='record "
		                  "closed'/></Event><Line Key='Hi'/></DialogProvider>"));
		// The lambda captures nothing, which is why the owners are gathered in a namespace
		// variable.
		consumer->SetClosedCallback([](NEntity* owner) { ClosedOwners.push_back(owner); });
		Listening = consumer;
	}

	NEntity* listener;
	NEntity* talker;
	NDialogConsumerComponent* consumer;
	NDialogProviderComponent* provider;
};

TEST_F(Dialog, SetProviderLinksBothWaysAndTakesTheProvidersText)
{
	provider->text = "Hello there";
	// Leftovers of an earlier line, so that the reset made by SetProvider is visible.
	consumer->revealedCharacters = 4;
	consumer->holdTimer = 0.5f;
	consumer->SetProvider(provider);
	EXPECT_EQ(static_cast<NRTTIBase*>(consumer->provider), provider);
	EXPECT_EQ(static_cast<NRTTIBase*>(provider->partner), consumer);
	EXPECT_EQ(consumer->text, NString("Hello there"));
	EXPECT_EQ(consumer->revealedCharacters, 0) << "the reveal starts over";
	EXPECT_TRUE(consumer->CanAdvanceDialog());

	NEntity* other = Entity();
	NDialogConsumerComponent* idle = other->AddComponent<NDialogConsumerComponent>();
	idle->SetProvider(nullptr);
	EXPECT_EQ(static_cast<NRTTIBase*>(idle->provider), nullptr);
	EXPECT_FALSE(idle->IsDialogOpen());
	EXPECT_FALSE(idle->CanAdvanceDialog()) << "no dialog opens without a line";
	EXPECT_FALSE(idle->AdvanceDialog());
	EXPECT_FALSE(idle->MoveSelectedOption(1));
}

// Frames of 1/64 s at 64 characters per second reveal one character each.
TEST_F(Dialog, ALineIsRevealedByFrameTimeThenHeldBeforeItMayAdvance)
{
	provider->text = "0123456789";
	consumer->SetProvider(provider);
	game.engineDelta = 1.0f / 64.0f;
	std::vector<int> revealed;
	for (int frame = 0; frame < 10; ++frame)
	{
		consumer->Tick();
		revealed.push_back(consumer->revealedCharacters);
	}
	EXPECT_EQ(revealed, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
	ASSERT_EQ(game.cues.size(), 10u);
	EXPECT_EQ(game.cues[8], DialogAudio_Revealing);
	EXPECT_EQ(game.cues[9], DialogAudio_Revealed) << "the frame that completes the page";
	EXPECT_FALSE(consumer->CanAdvanceDialog()) << "held for 0.1 s";
	// Seven frames come to 7/64 = 0.109 s, just past the hold of 0.1 s; six would reach only 0.094
	// s.
	for (int frame = 0; frame < 7; ++frame)
		consumer->Tick();
	EXPECT_TRUE(consumer->CanAdvanceDialog());
	EXPECT_EQ(game.cues.size(), 10u) << "a complete page reveals nothing more";

	// At 128 characters per second a frame of 1/64 s reveals two. Linking the same provider again
	// restarts the reveal with the new text.
	provider->textSpeed = 128.0f;
	provider->text = "abcdef";
	consumer->SetProvider(provider);
	consumer->Tick();
	EXPECT_EQ(consumer->revealedCharacters, 2) << "the provider's own speed";
}

TEST_F(Dialog, AdvancingCompletesThePageThenTurnsItThenCloses)
{
	provider->text = "First page and more";
	consumer->SetProvider(provider);
	// The rest is what did not fit on the page. Of the 19 characters in the text it takes the last
	// 8, so the page ends after 19 - 8 = 11.
	consumer->rest = "and more";
	EXPECT_TRUE(consumer->AdvanceDialog());
	EXPECT_EQ(consumer->revealedCharacters, 11) << "the page up to the rest, at once";
	EXPECT_EQ(game.cues, std::vector<DialogAudioCue>{DialogAudio_Revealed});

	// The page is already complete, so this call moves the rest into the text. The third call
	// completes that page, and the fourth finds neither a rest nor another line.
	EXPECT_TRUE(consumer->AdvanceDialog());
	EXPECT_EQ(consumer->text, NString("and more")) << "the next page";
	EXPECT_EQ(consumer->revealedCharacters, 0);
	EXPECT_TRUE(consumer->AdvanceDialog());
	EXPECT_FALSE(consumer->AdvanceDialog()) << "no further line: the dialog closes";
	EXPECT_FALSE(consumer->IsDialogOpen());
	EXPECT_EQ(TestActions::Lines(), std::vector<std::string>{"record|closed"});
}

TEST_F(Dialog, CloseDialogRunsOnClosedThenTheQueueThenTheCallback)
{
	consumer->SetProvider(provider);
	// Set to something other than -1, so that the reset on closing can be seen.
	consumer->selectedOption = 2;
	consumer->deferredActions.push("record first");
	consumer->deferredActions.push("record second");
	consumer->CloseDialog();
	EXPECT_EQ(TestActions::Lines(),
	          (std::vector<std::string>{"record|closed", "record|first", "record|second"}));
	ASSERT_EQ(TestActions::Calls.size(), 3u);
	// Call 0 came from OnClosed, so call 1 is the first of the queued actions.
	EXPECT_EQ(TestActions::Calls[1].self, talker) << "actions run with the provider as self";
	EXPECT_EQ(TestActions::Calls[1].other, listener);
	EXPECT_EQ(ClosedOwners, std::vector<NEntity*>{listener});
	EXPECT_EQ(consumer->deferredActions.count, 0u);
	EXPECT_EQ(consumer->selectedOption, -1);
	EXPECT_EQ(consumer->holdTimer, -1.0f);
	EXPECT_EQ(static_cast<NRTTIBase*>(provider->partner), nullptr);
	EXPECT_EQ(static_cast<NRTTIBase*>(consumer->provider), nullptr);

	// The first close has unlinked the provider, so this one has only the queue to run.
	// ClosedOwners is not cleared, and its count of 1 still stems from the first close.
	TestActions::Reset();
	consumer->deferredActions.push("record alone");
	consumer->CloseDialog();
	EXPECT_EQ(TestActions::Lines(), std::vector<std::string>{"record|alone"})
	    << "no provider: the queue still runs";
	EXPECT_EQ(ClosedOwners.size(), 1u) << "but no callback";
}

// An action that queues, and one that closes again, each run once and in order.
TEST_F(Dialog, ActionsThatQueueOrCloseAgainDoNotDisturbTheQueueBeingRun)
{
	consumer->SetProvider(provider);
	consumer->deferredActions.push("record first");
	consumer->deferredActions.push("dialogqueue 'record later'");
	consumer->deferredActions.push("dialogclose");
	consumer->deferredActions.push("dialogqueue 'record next time'");
	consumer->deferredActions.push("record last");
	consumer->CloseDialog();
	// The nested close runs what was queued since the outer run began, so "later" comes before
	// "last". "next time" is queued after that nested close and stays for another one. This works
	// only if the actions being run are kept apart from deferredActions. OnClosed and the callback
	// still happen once each.
	EXPECT_EQ(TestActions::Lines(),
	          (std::vector<std::string>{"record|closed", "record|first", "record|later", "record|last"}));
	ASSERT_EQ(consumer->deferredActions.count, 1u);
	EXPECT_EQ(consumer->deferredActions[0], NString("record next time"));
	EXPECT_EQ(ClosedOwners.size(), 1u);
}

TEST_F(Dialog, TheProviderKeepsItsTreeAsTheTemplateOfEachConversation)
{
	ASSERT_NE(provider->GetTemplate(), nullptr);
	EXPECT_EQ(provider->GetTemplate()->GetType(), BaseNode::Type_Provider);
	EXPECT_EQ(provider->GetTemplate()->children.count, 0u) << "neither the event nor an unknown node";
	EXPECT_EQ(provider->GetWorkingTree(), nullptr);
	// False reports that there is no line to show, yet the working copy is made all the same, as
	// the next checks show.
	EXPECT_FALSE(provider->TryInitFromTemplate()) << "a tree without a line";
	ASSERT_NE(provider->GetWorkingTree(), nullptr);
	EXPECT_NE(provider->GetWorkingTree(), provider->GetTemplate()) << "a copy of its own";
	EXPECT_TRUE(provider->CanCloseDialog());

	NDefFileNode saved;
	provider->SaveToSerialData(saved);
	EXPECT_EQ(saved.Children.count, 0u) << "dialog state is never saved";

	// Clearing drops the template along with the working tree, so a later start has nothing to
	// copy.
	provider->ClearTree();
	EXPECT_EQ(provider->GetTemplate(), nullptr);
	EXPECT_EQ(provider->GetWorkingTree(), nullptr);
	EXPECT_FALSE(provider->TryInitFromTemplate());
}
} // namespace
