#pragma once

#include "NSerialComponent.h"

// A block that hides until found; its reveal comes with the hidden objects.
class HiddenComponent : public NSerialComponent
{
	NRTTI_DECLARE(HiddenComponent, NSerialComponent)

public:
	NHashedString GetSerialDataTag() override;
	// Saves nothing: what must outlive a save lives in the entity's variables.
	void CollateSerialData(NDefFileNode& node) override;
};
