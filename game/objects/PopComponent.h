#pragma once

#include "NSerialComponent.h"

// A block that pops in and out of the room; its behaviour comes with the pop-in objects.
class PopComponent : public NSerialComponent
{
	NRTTI_DECLARE(PopComponent, NSerialComponent)

public:
	NHashedString GetSerialDataTag() override;
	// Saves nothing: what must outlive a save lives in the entity's variables.
	void CollateSerialData(NDefFileNode& node) override;
};
