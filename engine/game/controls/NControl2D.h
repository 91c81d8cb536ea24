#pragma once

#include "NControlResponse.h"
#include "NHashedString.h"

class NControlGroup;

// Four directional controls of one group read as one direction: the two axes' difference,
// limited to the unit circle and shaped by this response, shared out again among the four,
// so a diagonal gives 0.7071 on each of its two controls instead of 1.
class NControl2D : public NControlResponse
{
public:
	NControl2D(NHashedString group, NHashedString up, NHashedString down, NHashedString right,
	           NHashedString left);

	// Replaces the four controls' values from their raw readings; does nothing when the
	// group lacks any of the four.
	void Apply(const NControlGroup& controls, float delta, float time);

	NHashedString group;
	NHashedString up;
	NHashedString down;
	NHashedString right;
	NHashedString left;
	// The unit direction of the last active tick.
	float lastDirectionX = 0.0f;
	float lastDirectionY = 0.0f;
	// A new direction whose dot product with the last is below this restarts the ramp.
	float reverseThreshold = -0.1f;
};
