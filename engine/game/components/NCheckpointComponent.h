#pragma once

#include "NHandle.h"
#include "NSerialComponent.h"

// How a checkpoint reaches the application: it hands its own handle and the other party to the
// application's checkpoint hook, which does the recording and the saving. It saves nothing itself.
class NCheckpointComponent : public NSerialComponent
{
	NRTTI_DECLARE(NCheckpointComponent, NSerialComponent)

public:
	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;

	// Calls the hook with this component's handle (not its owner's) and other, null or not.
	void DoCheckpointWith(NHandle other);
};
