#pragma once

#include "NComponent.h"

// Riding on moving bases. No entity rides anything yet, so leaving a base does nothing.
class NBasingComponent : public NComponent
{
	NRTTI_DECLARE(NBasingComponent, NComponent)

public:
	// Leaves the base the entity rides, unless the ride is held and force is false.
	void TryUnbase(bool force);
	// Sets down every entity that rides this one.
	void TryUnbaseChildren(bool force);
};
