#pragma once

#include "NSerialComponent.h"

// The side an entity is on; equal values are one side. It reads no keys and saves nothing.
class NAllegianceComponent : public NSerialComponent
{
	NRTTI_DECLARE(NAllegianceComponent, NSerialComponent)

public:
	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;

	// Both present and on different sides.
	static bool IsEnemy(NAllegianceComponent* a, NAllegianceComponent* b);
	// Either missing, or both on one side.
	static bool IsFriendly(NAllegianceComponent* a, NAllegianceComponent* b);

	// Nothing in the engine assigns it: every entity is on side 0 until code says otherwise.
	int allegiance = 0;
};
