/*
 * Implements the whole controller interface without any state of its own, so an entity that reads
 * its commands through the base class can be given a source that stays silent and needs no setting
 * up.
 */
#pragma once

#include "NControllerComponent.h"

// A controller that never commands anything: every control reads as released.
class NAIControllerComponent : public NControllerComponent
{
	NRTTI_DECLARE(NAIControllerComponent, NControllerComponent)

public:
	float GetValue(NHashedString group, NHashedString control) override;
	bool IsDownEdge(NHashedString group, NHashedString control) override;
	bool IsUpEdge(NHashedString group, NHashedString control) override;
	bool IsDown(NHashedString group, NHashedString control) override;
	bool IsUp(NHashedString group, NHashedString control) override;
	bool IsRepeating(NHashedString group, NHashedString control) override;
};
