#pragma once

#include "NComponent.h"
#include "NHashedString.h"

// What a steered entity reads its commands through, so the same entity code can be
// driven by a player or by something else. The queries are the control registry's,
// with its usual threshold.
class NControllerComponent : public NComponent
{
	NRTTI_DECLARE(NControllerComponent, NComponent)

public:
	virtual float GetValue(NHashedString group, NHashedString control) = 0;
	virtual bool IsDownEdge(NHashedString group, NHashedString control) = 0;
	virtual bool IsUpEdge(NHashedString group, NHashedString control) = 0;
	virtual bool IsDown(NHashedString group, NHashedString control) = 0;
	virtual bool IsUp(NHashedString group, NHashedString control) = 0;
	virtual bool IsRepeating(NHashedString group, NHashedString control) = 0;
};
