#pragma once

#include "NSerialComponent.h"

// An entity's stereo depth for two-eye drawing; its sprite turns it into "AnaglyphDistance".
class AnaglyphComponent : public NSerialComponent
{
	NRTTI_DECLARE(AnaglyphComponent, NSerialComponent)

public:
	// "Depth" replaces the depth; without the key it stays.
	void ApplyDefinitionData(const NDefFileNode& node) override;
	NHashedString GetSerialDataTag() override;
	// Saves nothing.
	void CollateSerialData(NDefFileNode& node) override;

	float depth = 0.0f;

	// Added to every stereo depth before use.
	static float DepthBias;
};
