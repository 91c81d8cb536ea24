#pragma once

#include "NSerialComponent.h"

// A door the player may enter; which door is nearest and what entering does come with the interaction
// component.
class DoorComponent : public NSerialComponent
{
	NRTTI_DECLARE(DoorComponent, NSerialComponent)

public:
	NHashedString GetSerialDataTag() override;
	// Saves nothing: what must outlive a save lives in the entity's variables.
	void CollateSerialData(NDefFileNode& node) override;
};
