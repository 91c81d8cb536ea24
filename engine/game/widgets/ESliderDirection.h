#pragma once

#include <cstdint>

// Which notches a slider's knob may snap to after a move.
enum ESliderDirection : int32_t
{
	// Any notch near enough.
	SliderDirection_Absolute = 0,
	// Only a notch below the knob: a step down is never pulled back up.
	SliderDirection_Decreasing = 1,
	// Only a notch above it.
	SliderDirection_Increasing = 2,
};
