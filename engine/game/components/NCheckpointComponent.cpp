/*
 * Passes a checkpoint on to the game's hook; when there is no game instance, the call does
 * nothing.
 */
#include "NCheckpointComponent.h"

#include "NBaseGame.h"

NHashedString NCheckpointComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Checkpoint");
	return Tag;
}

void NCheckpointComponent::CollateSerialData(NDefFileNode&) {}

void NCheckpointComponent::DoCheckpointWith(NHandle other)
{
	if (NBaseGame* game = NBaseGame::GetInstance())
	{
		game->GameDoCheckpoint(GetHandle(), other);
	}
}
