#pragma once

#include "NHashedString.h"
#include "NSerialComponent.h"

// The name by which game code finds one entity among the application's (door and teleport
// destinations, room transitions). Saves nothing, so a reload keeps the definition's name.
class NNameComponent : public NSerialComponent
{
	NRTTI_DECLARE(NNameComponent, NSerialComponent)

public:
	// Events, then "Name", interned without regard to letter case; without it the name stays.
	void ApplyDefinitionData(const NDefFileNode& node) override;
	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;

	NHashedString name;
};
