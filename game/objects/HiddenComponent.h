#pragma once

#include "NSerialComponent.h"

// A secret only the mask shows: its entity is drawn only while the player has the mask
// (0x40001; a speedrun course's equipment may answer instead). A fully hidden one goes further:
// built while the player lacks the mask, it is deleted, if it can be, for that build of its room
// only. Visibility is decided when the entity is built; gaining the mask shows the room's secrets
// at its next build. Saves nothing.
class HiddenComponent : public NSerialComponent
{
	NRTTI_DECLARE(HiddenComponent, NSerialComponent)

public:
	// Events, then "Fully" ("true", any case, sets it; nothing clears it), then the test.
	void ApplyDefinitionData(const NDefFileNode& node) override;
	// The test again, whatever order the entity's nodes came in, then the deletion of a fully
	// hidden object that has a delete component, in a mode the save does not record.
	void PostLoad() override;
	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;

	// The running game has a player, and the player has the mask.
	bool ShouldBeVisible();
	// Shows or hides the entity's renderables by the test.
	void UpdateVisibility();

	bool fullyHidden = false;
};
