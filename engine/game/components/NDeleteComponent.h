#pragma once

#include "EDeletionMode.h"
#include "NDefFileNode.h"
#include "NSerialComponent.h"

// How an entity asks to be deleted: a request records its mode and hides the entity at once;
// the application deletes the entity at the end of the game step.
class NDeleteComponent : public NSerialComponent
{
	NRTTI_DECLARE(NDeleteComponent, NSerialComponent)

public:
	NHashedString GetSerialDataTag() override;
	// Nothing is saved yet.
	void CollateSerialData(NDefFileNode& node) override;
	// Ignored while the component is not deletable or for mode 0; otherwise the mode replaces
	// the last one, mode 2 keeps a copy of the node, and the entity's renderables are hidden.
	void TryDelete(EDeletionMode requested, const NDefFileNode& node);
	// Tells the entities that follow this one that it goes; none follow any yet.
	void NotifyFollowers();

	bool deletable = true;
	// The last request accepted; the game step deletes the entity while it is not 0.
	EDeletionMode mode = EDeletionMode_None;
	NDefFileNode halfDeadNode;
};
