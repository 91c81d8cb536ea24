#pragma once

#include "NCameraShake.h"
#include "NMat4.h"
#include "NSerialComponent.h"
#include "NTickableGameFixed.h"

class NCamera;

// Gives an entity the application's camera for components and applies the screen shake to it:
// world materials ask it for the shaken view-projection. The shake is one record for the whole
// process; in each game step the first camera component to commit advances it and the record's
// own interval stops the others. It saves nothing.
class NCameraComponent : public NSerialComponent, public NTickableGameFixed
{
	NRTTI_DECLARE(NCameraComponent, NSerialComponent)

public:
	// The events first, then the camera: the application's camera for components, or none
	// without an application object.
	void ApplyDefinitionData(const NDefFileNode& node) override;
	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;
	void Tick_CalcUpdate(float time, unsigned char mask) override;
	// Advances the shake in game steps only, at the application's game time.
	void Tick_CommitUpdate(float time, unsigned char mask) override;

	// The camera's view-projection, shifted in view space while shaking; the identity without a
	// camera.
	NMat4 GetModifiedViewProj();
	// The camera's position, moved by the shake while shaking; the origin without a camera.
	NVec3 GetModifiedPos();

	// Not owned.
	NCamera* camera = nullptr;

	static NCameraShake Shake;
};
