#pragma once

#include "WavEnvelope.h"

// One step of a recipe: a wave (or silence) of a length, at the volume, pan and envelope in force
// when it was read.
struct WavSegment
{
	enum class Wave
	{
		Sine,
		Square,
		Noise,
		Silence
	};

	Wave wave = Wave::Silence;
	float seconds = 0.0f;
	// The frequency glides from the first to the second over the step; for noise, the rate at
	// which a new random value is drawn (0: every sample).
	float fromHz = 0.0f;
	float toHz = 0.0f;
	float duty = 0.5f;
	float volume = 1.0f;
	float pan = 0.0f;
	WavEnvelope envelope;
};
