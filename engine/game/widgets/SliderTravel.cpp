#include "SliderTravel.h"

#include <cmath>

namespace
{
// How near a notch pulls the knob, in t.
constexpr float NOTCH_REACH = 0.02f;
// How far past the knob a notch must lie to count as ahead of a step.
constexpr float AHEAD = 0.0001f;
} // namespace

float SliderTravel::Normalized(float position) const
{
	const float run = barWidth - knobWidth;
	if (!(run > 0.0f))
		return 0.0f;
	const float offset = position - knobWidth * 0.5f;
	if (!(offset > 0.0f))
		return 0.0f;
	return offset < run ? offset / run : 1.0f;
}

float SliderTravel::PositionAt(float t) const
{
	return knobWidth * 0.5f + (barWidth - knobWidth) * t;
}

float SliderTravel::Snapped(float t, const NUtilVector<float>& notches, ESliderDirection direction)
{
	const float* nearest = nullptr;
	for (const float& notch : notches)
	{
		if (!nearest || std::fabs(notch - t) < std::fabs(*nearest - t))
			nearest = &notch;
	}
	if (!nearest || !(std::fabs(*nearest - t) < NOTCH_REACH))
		return t;
	switch (direction)
	{
	case SliderDirection_Absolute: return *nearest;
	case SliderDirection_Decreasing: return *nearest < t - AHEAD ? *nearest : t;
	case SliderDirection_Increasing: return *nearest > t + AHEAD ? *nearest : t;
	default: return t;
	}
}
