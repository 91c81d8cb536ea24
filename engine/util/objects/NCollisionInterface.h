#pragma once

#include "NRTTIBase.h"

class NCollisionInterfaceController;

// Base of every collision primitive.
class NCollisionInterface : public NRTTIBase
{
	NRTTI_DECLARE(NCollisionInterface, NRTTIBase)

public:
	// The primitive's controller, or null when none is set.
	virtual NCollisionInterfaceController* GetController() = 0;
};
