#pragma once

#include "NSerialComponent.h"
#include "NTickableGameFixed.h"

// Emits bullets from its entity; the streams it fires come with the bullet emitter. Ticked from construction.
class BulletComponent : public NSerialComponent, public NTickableGameFixed
{
	NRTTI_DECLARE(BulletComponent, NSerialComponent)

public:
	NHashedString GetSerialDataTag() override;
	// Saves nothing: what must outlive a save lives in the entity's variables.
	void CollateSerialData(NDefFileNode& node) override;
	// Nothing to do per step yet.
	void Tick_CalcUpdate(float time, unsigned char group) override;
	void Tick_CommitUpdate(float time, unsigned char group) override;
};
