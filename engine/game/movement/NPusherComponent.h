#pragma once

#include "NSerialComponent.h"
#include "NUtilVector.h"
#include "PushAttempt.h"

// Lets one moving body shove another. The body's swept move queues a push on every pushable body
// it runs into; right after that move its Integrate sweeps each of them by its push and empties
// the queue, whose storage stays for the next step.
class NPusherComponent : public NSerialComponent
{
	NRTTI_DECLARE(NPusherComponent, NSerialComponent)

public:
	NPusherComponent();

	// Events, then "CanPush" and "CanBePushed": "true" in any case sets a flag, any other value
	// clears it, a missing key leaves it.
	void ApplyDefinitionData(const NDefFileNode& node) override;
	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;

	// Appends without looking for the target already queued: a body hit twice is pushed twice.
	void QueuePushAttempt(NHandle target, NVec3 push);

	bool canPush = false;
	bool canBePushed = false;
	NUtilVector<PushAttempt> pushAttempts;
};
