#pragma once

#include <cstdint>

// The reverb as callers ask for it, packed into one word that reaches the synthesizer as a
// message:
//   bits 30-31  must be 0: a word of 2^30 or more is ignored
//   bits 20-29  high delay, milliseconds (0 to 1023)
//   bits 12-19  low delay, milliseconds (0 to 255)
//   bits 8-11   dry weight × 15
//   bits 4-7    wet weight × 15
//   bits 0-3    attenuation speed (0 to 15)
struct NReverbSettings
{
	float highDelay = 0.0f;
	float lowDelay = 0.0f;
	float dry = 1.0f;
	float wet = 0.0f;
	float attenuation = 0.0f;

	// False, with the settings untouched, for a word that is to be ignored.
	static bool FromWord(uint32_t word, NReverbSettings& settings);
};
