#pragma once

#include "NSerialComponent.h"
#include "NVec3.h"

// The player's timed speed boost. The boost eases towards its target as the boost item's own
// behaviour lands; until then it stays 0 and the boost changes no speed. Never saved.
class CoffeeComponent : public NSerialComponent
{
	NRTTI_DECLARE(CoffeeComponent, NSerialComponent)

public:
	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;

	// Twelve seconds of boost from now, then the achievement check.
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
