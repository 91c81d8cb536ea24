/*
 * Holds a control's powered magnitude under a cap that restarts when the threshold is passed and
 * rises after a delay.
 */
#include "NControlResponse.h"

#include <algorithm>
#include <cmath>

void NControlResponse::ResetRamp()
{
	rampStartTime = std::numeric_limits<float>::infinity();
	rampValue = rampStartValue;
}

float NControlResponse::Ramp(float magnitude, float delta, float time)
{
	if (time < rampStartTime && magnitude > rampThreshold)
	{
		rampStartTime = time;
		rampValue = rampStartValue;
	}
	else if (time > rampStartTime + rampDelay)
	{
		const float closing = std::clamp(delta * rampRate, 0.0f, 1.0f);
		// From a cap of 0.2, magnitude 1 and closing 0.5 give 0.6; the max keeps the cap from
		// falling.
		rampValue += closing * (std::max(rampValue, magnitude) - rampValue);
	}
	const float powered = (float)std::pow((double)magnitude, (double)responsePower);
	return std::min(rampValue, powered);
}
