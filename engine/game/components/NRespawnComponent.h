#pragma once

#include "NSerialComponent.h"

// Remembers the definition its entity was built from, so that the entity can be rebuilt in place:
// the entity and its handle stay, every component is made anew and gets its saved state again.
class NRespawnComponent : public NSerialComponent
{
	NRTTI_DECLARE(NRespawnComponent, NSerialComponent)

public:
	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;

	// Rebuilds the component's entity from definitionName; nothing for a null component, one
	// without an owner, or one never given a name. Asked for while one of the entity's blocks
	// runs, it waits until the outermost of them has returned.
	static void Respawn(NRespawnComponent* component);

	NHashedString definitionName;
};
