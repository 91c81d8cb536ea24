#pragma once

#include "NSerialComponent.h"
#include "NVec3.h"

// Throws its entity away from a hit and marks it knocked back until Landed; it keeps no timer of
// its own (the health component's invulnerability window ends it). It reads no keys and saves
// nothing.
class NKnockbackComponent : public NSerialComponent
{
	NRTTI_DECLARE(NKnockbackComponent, NSerialComponent)

public:
	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;

	// Replaces the velocity with 3 x strength along the normalised direction plus 1.5 x strength
	// up +z, lifts the body 0.1 up +z without interpolating the jump, and takes away the bounces
	// left. Needs both the spatial and the physics component; without either nothing changes.
	void KnockBack(NVec3 direction, float strength);
	void Landed();

	bool knockedBack = false;
};
