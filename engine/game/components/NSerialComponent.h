#pragma once

#include "NDefinedComponent.h"

// Base of every component whose state is saved. A component writes its state as a node named
// by its serial tag, and restores it by reading that node as a second definition, through the
// same ApplyDefinitionData that reads its definition.
class NSerialComponent : public NDefinedComponent
{
	NRTTI_DECLARE(NSerialComponent, NDefinedComponent)

public:
	// Runs once after an entity is built, for every serial component, saved data or not.
	virtual void PostLoad();
	// The name of this component's child in the entity's saved node.
	virtual NHashedString GetSerialDataTag() = 0;
	// Writes the component's state as keys and children of node.
	virtual void CollateSerialData(NDefFileNode& node) = 0;

	// Adds this component's child to the entity's saved node, unless it wrote nothing.
	void SaveToSerialData(NDefFileNode& entityNode);
	// Applies the first child of this component's tag, else the empty dummy node, so that
	// ApplyDefinitionData runs once for every load.
	void LoadFromSerialData(const NDefFileNode& entityNode);
};
