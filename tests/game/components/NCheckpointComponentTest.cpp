/*
 * Checks that a checkpoint component reports a meeting to the application as a pair of handles,
 * its own first and the other party's second, and that it takes events from its definition but
 * writes no child nodes when saved.
 */
#include "NCheckpointComponent.h"
#include "DefinitionWorld.h"
#include "DefinitionXml.h"

namespace
{
using CheckpointComponent = DefinitionWorld;

TEST_F(CheckpointComponent, HandsItsOwnHandleAndTheOtherPartyToTheApplication)
{
	NEntity* player = Entity();
	NEntity* flag = Entity();
	NCheckpointComponent* checkpoint = player->AddComponent<NCheckpointComponent>();
	checkpoint->DoCheckpointWith(flag->GetHandle());
	checkpoint->DoCheckpointWith(NHandle());
	ASSERT_EQ(game.checkpoints.size(), 2u);
	EXPECT_EQ(game.checkpoints[0].first.GetKey(), checkpoint->GetHandle().GetKey());
	EXPECT_EQ(game.checkpoints[0].second.GetKey(), flag->GetHandle().GetKey());
	// The null handle has key 0 and is passed on like a real one, not dropped.
	EXPECT_EQ(game.checkpoints[1].second.GetKey(), 0u);
}

TEST_F(CheckpointComponent, KeepsItsEventsAndSavesNothing)
{
	NEntity* entity = Entity();
	NCheckpointComponent* checkpoint = entity->AddComponent<NCheckpointComponent>();
	checkpoint->ApplyDefinitionData(DefinitionXml("<Check Saved='yes'><Event Name='Reached'/></Check>"));
	EXPECT_TRUE(checkpoint->events.exists(NHashedString("Reached")));
	NDefFileNode saved;
	checkpoint->SaveToSerialData(saved);
	EXPECT_EQ(saved.Children.count, 0u);
	EXPECT_EQ(checkpoint->GetSerialDataTag(), NHashedString("Checkpoint"));
}
} // namespace
