#pragma once

#include <cstdint>

// One note of a music string.
struct NPCSDatum
{
	// A rest.
	static constexpr int32_t REST = -1;
	// Notes count semitones up from C in octave 0, up to B in octave 8; 57 is A at 440 Hz.
	static constexpr int32_t HIGHEST_NOTE = 107;

	int32_t note = REST;
	// Seconds.
	float duration = 0.0f;
	// The fraction of the duration the tone sounds, in [0, 1]; silence for the rest of it.
	float volume = 1.0f;
};
