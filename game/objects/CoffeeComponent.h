#pragma once

#include "NSerialComponent.h"
#include "NTickableGameFixed.h"
#include "NVec3.h"

// The player's timed speed boost, the coffee: twelve seconds in which the walk's speed, while the
// player moves, eases up towards twice its own; it eases back down faster once the time is up or
// the player stands. The boost is never saved.
class CoffeeComponent : public NSerialComponent, public NTickableGameFixed
{
	NRTTI_DECLARE(CoffeeComponent, NSerialComponent)

public:
	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;
	// Game steps only: the time runs down (below 0 too), and the boost closes 0.5 of its gap to
	// the target per second while rising and 1.5 per second while falling.
	void Tick_CalcUpdate(float time, unsigned char group) override;
	void Tick_CommitUpdate(float time, unsigned char group) override;

	// Twelve seconds of boost from now, keeping the boost already reached, then the achievement check.
	void Caffeinate();
	// Ends the boost at once.
	void Decaf();
	// Aims the boost at 1 while the timer runs and the walk is faster than 1 (vz aside), else at
	// 0; then scales all of velocity by 1 + the current boost.
	void ModifySpeed(NVec3& velocity);

	float boostTimer = 0.0f;
	float targetBoost = 0.0f;
	float boost = 0.0f;
};
