#pragma once

#include "NDefFileNode.h"
#include "NHashedString.h"
#include "NSerialComponent.h"
#include "NUtilVector.h"

// The player's record of explored rooms and their collectibles, saved with the player. Room
// compilation marks it so that the next game step recounts the room the player stands in.
class MinimapComponent : public NSerialComponent
{
	NRTTI_DECLARE(MinimapComponent, NSerialComponent)

public:
	NHashedString GetSerialDataTag() override;
	// Nothing is explored yet, so nothing is written.
	void CollateSerialData(NDefFileNode& node) override;

	// Campaign start hands over the campaign's map nodes, from which the minimaps' lookup tables
	// come; until the minimaps themselves exist there is nothing to fill.
	void SeedMinimap(const NUtilVector<NDefFileNode>& maps);
	// A new game forgets every explored room and its counts; nothing is recorded yet.
	void ClearData();

	// Set by room compilation; the next game step recounts the player's room.
	bool recountPending = false;
};
