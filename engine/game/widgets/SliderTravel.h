#pragma once

#include "ESliderDirection.h"
#include "NUtilVector.h"

// The way a slider's knob travels along its bar, in menu units from the bar's left edge: the knob's
// centre runs from half a knob in from the left end to half a knob in from the right end, and t
// tells where it is on that run, from 0 to 1.
struct SliderTravel
{
	// t of a position, which stops at either end; 0 on a bar no wider than its knob, and for a
	// position that is no number.
	float Normalized(float position) const;
	// The position of the knob's centre at t.
	float PositionAt(float t) const;
	// t moved onto the nearest notch (the first added of two as near) when that lies within reach
	// and, for a step, ahead in the step's direction.
	static float Snapped(float t, const NUtilVector<float>& notches, ESliderDirection direction);

	float knobWidth = 0.0f;
	float barWidth = 0.0f;
};
