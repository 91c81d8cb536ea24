#pragma once

#include <limits>

// How a control's raw magnitude becomes its value: raised to a power, and held under a
// cap that starts low when an input goes beyond the threshold (two keys of one control
// held together) and then closes on the magnitude at a rate per second.
class NControlResponse
{
public:
	float responsePower = 1.0f;
	// The cap when a ramp starts and while the control is idle.
	float rampStartValue = 1.0f;
	float rampThreshold = 1.0f;
	// Seconds after the ramp's start before the cap rises.
	float rampDelay = 0.0f;
	// Fraction per second by which the cap closes on the magnitude.
	float rampRate = 1.0f;
	float rampValue = 1.0f;
	// Clock time the running ramp started; +infinity while none runs.
	float rampStartTime = std::numeric_limits<float>::infinity();

	// Ends any running ramp.
	void ResetRamp();
	// Starts or advances the ramp for a magnitude read at time, delta seconds after the
	// last reading, and answers the magnitude raised to the power, under the cap.
	float Ramp(float magnitude, float delta, float time);
};
