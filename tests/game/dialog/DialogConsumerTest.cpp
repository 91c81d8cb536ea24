/*
 * Drives a conversation from the listener's side: the provider builds its tree, the consumer is
 * attached to it, and selecting, paging and closing then go through the consumer. The partner is
 * set before TryInitFromTemplate and SetProvider follows it, an order each test keeps. Leaving a
 * line takes two advances here, one to complete the page and one to ask the provider for what
 * comes next. Two tests delete the talker halfway to show what the consumer can still do alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionXml.h"
#include "DialogWorld.h"

// The consumer's side of conversations through the test dialogs: choices, paging and the close.

namespace
{
using DialogConsumer = DialogWorld;

// A talker whose root offers three choices with its first line.
NDialogProviderComponent* ThreeChoices(NEntity* talker)
{
	NDialogProviderComponent* provider = talker->AddComponent<NDialogProviderComponent>();
	// The options stand before line B, so the first walk already offers them. Index 1 is the
	// default, and index 2 alone has a line of its own, C, to lead to.
	provider->ApplyDefinitionData(DefinitionXml(
	    "<DialogProvider><Option Text='Yes' Section='Chat'/><Option Text='No' Section='Chat' Default='true'/>"
	    "<Option Text='A' Section='Chat'><Dialog Text='C' Section='Chat'/></Option>"
	    "<Dialog Text='B' Section='Chat'/></DialogProvider>"));
	return provider;
}
} // namespace

TEST_F(DialogConsumer, TheSelectionStartsAtTheDefaultAndWrapsBothWays)
{
	NDialogProviderComponent* provider = ThreeChoices(Entity());
	provider->partner = consumer->GetHandle();
	ASSERT_TRUE(provider->TryInitFromTemplate());
	consumer->SetProvider(provider);
	EXPECT_EQ(consumer->text, NString("Line B"));
	EXPECT_EQ(consumer->GetOptions().count, 3u);
	EXPECT_EQ(consumer->selectedOption, 1) << "the default choice";
	// Starting from 0 makes the first step back wrap at once. With three choices the later steps
	// wrap too: 1 + 4 = 5 gives 2, and 2 - 7 = -5 gives 1.
	consumer->selectedOption = 0;
	const struct
	{
		int step;
		int selected;
	} moves[] = {{-1, 2}, {+1, 0}, {+1, 1}, {+4, 2}, {-7, 1}};
	for (const auto& move : moves)
	{
		EXPECT_TRUE(consumer->MoveSelectedOption(move.step));
		EXPECT_EQ(consumer->selectedOption, move.selected) << move.step;
	}

	// While a further page is pending no choice shows or moves.
	consumer->rest = "more";
	EXPECT_EQ(consumer->GetOptions().count, 0u);
	EXPECT_FALSE(consumer->MoveSelectedOption(1));
	EXPECT_EQ(consumer->selectedOption, 1);
}

TEST_F(DialogConsumer, TheLastPageAsksTheProviderWithTheChoiceAndClosesAtTheEnd)
{
	NDialogProviderComponent* provider = ThreeChoices(Entity());
	provider->partner = consumer->GetHandle();
	ASSERT_TRUE(provider->TryInitFromTemplate());
	consumer->SetProvider(provider);
	consumer->selectedOption = 2;
	EXPECT_TRUE(consumer->AdvanceDialog()) << "completes the page first";
	EXPECT_EQ(consumer->text, NString("Line B")) << "and stays on the line";
	EXPECT_TRUE(consumer->AdvanceDialog());
	EXPECT_EQ(consumer->text, NString("Line C")) << "the third choice was taken";
	EXPECT_EQ(consumer->selectedOption, -1) << "no choices with this line";
	EXPECT_FALSE(consumer->MoveSelectedOption(1)) << "nothing to move through";
	EXPECT_EQ(consumer->revealedCharacters, 0);
	consumer->AdvanceDialog();
	EXPECT_FALSE(consumer->AdvanceDialog());
	EXPECT_FALSE(consumer->IsDialogOpen());
	EXPECT_EQ(static_cast<NRTTIBase*>(provider->partner), nullptr);
}

TEST_F(DialogConsumer, DeferredActionsRunInWalkOrderAfterOnClosedAlsoWithoutTheProvider)
{
	for (bool providerStays : {true, false})
	{
		// Both rounds write to one shared record, so the second must start with it empty.
		TestActions::Reset();
		NEntity* talker = Entity();
		NDialogProviderComponent* provider = talker->AddComponent<NDialogProviderComponent>();
		provider->ApplyDefinitionData(DefinitionXml(
		    "<DialogProvider><Event Name='OnClosed'><Action Text='record closed'/></Event>"
		    "<Action Text='record first' Defer='true'/><Dialog Text='A' Section='Chat'/>"
		    "<Action Text='record second' Defer='true'/><Dialog Text='B' Section='Chat'/></DialogProvider>"));
		provider->partner = consumer->GetHandle();
		ASSERT_TRUE(provider->TryInitFromTemplate());
		consumer->SetProvider(provider);
		consumer->AdvanceDialog();
		ASSERT_TRUE(consumer->AdvanceDialog());
		EXPECT_EQ(consumer->text, NString("Line B"));
		// The OnClosed event belongs to the provider and goes with it. The deferred actions were
		// handed to the consumer during the walk, so they still run.
		if (!providerStays)
			Delete(talker);
		consumer->CloseDialog();
		const std::vector<std::string> expected =
		    providerStays ? std::vector<std::string>{"record|closed", "record|first", "record|second"}
		                  : std::vector<std::string>{"record|first", "record|second"};
		EXPECT_EQ(TestActions::Lines(), expected) << providerStays;
	}
}

TEST_F(DialogConsumer, AProviderGoneMidTalkClosesAtTheNextAdvanceAndRevealsAt64ASecond)
{
	NEntity* talker = Entity();
	NDialogProviderComponent* provider = ThreeChoices(talker);
	provider->textSpeed = 1000.0f;
	provider->partner = consumer->GetHandle();
	ASSERT_TRUE(provider->TryInitFromTemplate());
	consumer->SetProvider(provider);
	Delete(talker);
	// A sixteenth of a second at 64 characters gives 4 of the 6 in "Line B"; at the provider's
	// 1000 the whole line would show.
	game.engineDelta = 1.0f / 16.0f;
	consumer->Tick();
	EXPECT_EQ(consumer->revealedCharacters, 4) << "64 a second, not the provider's speed";
	EXPECT_EQ(consumer->GetOptions().count, 0u);
	EXPECT_TRUE(consumer->AdvanceDialog()) << "the page is still completed";
	EXPECT_FALSE(consumer->AdvanceDialog());
	EXPECT_FALSE(consumer->IsDialogOpen());
}
