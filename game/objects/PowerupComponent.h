#pragma once

#include <cstdint>

#include "NSerialComponent.h"

// Marks a pickup and names the powerup it grants, as (category << 16) | index; the "powerup" action
// does the granting. Saves nothing.
class PowerupComponent : public NSerialComponent
{
	NRTTI_DECLARE(PowerupComponent, NSerialComponent)

public:
	// Events, then "Make" and "Model" together, each ignoring case; a pair that names no powerup
	// (or a missing key) leaves the value as it was.
	void ApplyDefinitionData(const NDefFileNode& node) override;
	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;

	// 0 for none.
	uint32_t powerup = 0;
};
