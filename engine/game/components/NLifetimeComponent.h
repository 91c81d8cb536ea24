#pragma once

#include "NSerialComponent.h"

// Counts down and then asks for an ordinary deletion. Its owner drives it once per game step;
// it reads no keys and saves nothing.
class NLifetimeComponent : public NSerialComponent
{
	NRTTI_DECLARE(NLifetimeComponent, NSerialComponent)

public:
	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;
	// Once the time is up, every call asks the entity's deletion component to delete it.
	void Tick(float seconds);

	float timeLeft = 10.0f;
};
