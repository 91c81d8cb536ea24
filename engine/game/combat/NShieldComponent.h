#pragma once

#include "NSerialComponent.h"
#include "NVec3.h"

// Whether a blow from a direction meets the entity's shield. It reads no keys and saves nothing.
class NShieldComponent : public NSerialComponent
{
	NRTTI_DECLARE(NShieldComponent, NSerialComponent)

public:
	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;

	void SetShielded(bool shielded);
	// True while shielded when the unit direction lies within 60 degrees of the facing, the z axis
	// turned by the spatial rotation. Without a spatial component there is no facing to shield.
	bool Shields(const NVec3& direction);

	bool isShielded = false;
};
