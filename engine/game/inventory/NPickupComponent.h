#pragma once

#include "NSerialComponent.h"

class NEntity;

// The item's side of being carried: picked up from the world into a carrier's hands, thrown,
// stowed in an inventory out of the world, and taken back out into the hands. A held item rides its
// carrier through both basing components; steps that need a component the item or the carrier
// lacks are left out.
class NPickupComponent : public NSerialComponent
{
	NRTTI_DECLARE(NPickupComponent, NSerialComponent)

public:
	NHashedString GetSerialDataTag() override;
	// Saves nothing.
	void CollateSerialData(NDefFileNode& node) override;

	// Into the carrier's hands with the "Pickup" sound; with no carrier the item is only lifted
	// out of the world's motion.
	void PickedUpBy(NEntity* carrier);
	// Out of the hands along the thrower's facing, with the "Throw" sound.
	void ThrownBy(NEntity* thrower, float strength);
	// Out of the hands and out of the world: far below the room, not ticking.
	void SentToInventoryBy(NEntity* carrier);
	// Back into the world, in the carrier's hands, a unit in front of it.
	void RetrievedFromInventoryBy(NEntity* carrier);

private:
	// The carrier holds the item, which leaves any other base first, so that no base lists an
	// entity it does not carry.
	void HoldBy(NEntity* carrier);
	void InitSpatial();
	void SuppressTicks(bool suppress);
};
