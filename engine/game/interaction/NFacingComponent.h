#pragma once

#include "NSerialComponent.h"

// The way an entity faces along x; the interaction search sweeps that way.
class NFacingComponent : public NSerialComponent
{
	NRTTI_DECLARE(NFacingComponent, NSerialComponent)

public:
	static const int FACING_NONE = 0;
	static const int FACING_LEFT = 1;
	static const int FACING_RIGHT = 2;

	NHashedString GetSerialDataTag() override;
	// Saves nothing.
	void CollateSerialData(NDefFileNode& node) override;

	// FACING_LEFT (-x), FACING_RIGHT (+x); any other value faces neither way.
	int facing = FACING_NONE;
};
