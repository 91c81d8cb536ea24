#pragma once

#include "NSerialComponent.h"
#include "NTickableGameFixed.h"

// A non-player character's look and conversation; ticked from construction.
class NPCComponent : public NSerialComponent, public NTickableGameFixed
{
	NRTTI_DECLARE(NPCComponent, NSerialComponent)

public:
	NHashedString GetSerialDataTag() override;
	// Saves nothing: what must outlive a save lives in the entity's variables.
	void CollateSerialData(NDefFileNode& node) override;
	// Nothing to do per step yet.
	void Tick_CalcUpdate(float time, unsigned char group) override;
	void Tick_CommitUpdate(float time, unsigned char group) override;
	// The set-up the "initnpc" action runs: sprite variant, palette and animations come with the
	// non-player characters.
	void Init();
};
