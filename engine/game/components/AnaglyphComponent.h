#pragma once

#include "NSerialComponent.h"

// Gives an entity a stereo depth for the two-eye view. For now only the engine-wide bias added to
// every depth the world meshes write; the entity's own depth comes with its definition reading.
class AnaglyphComponent : public NSerialComponent
{
	NRTTI_DECLARE(AnaglyphComponent, NSerialComponent)

public:
	NHashedString GetSerialDataTag() override;
	// Saves nothing.
	void CollateSerialData(NDefFileNode& node) override;

	// Starts at 0; nothing changes it, so every depth is used as written.
	static float DepthBias;
};
