/*
 * Takes the attack, decay or sustain level first, then multiplies the release fade onto it, so
 * overlapping phases combine.
 */
#include "WavEnvelope.h"

float WavEnvelope::LevelAt(float time, float length) const
{
	float level = sustain;
	if (time < attack)
		level = time / attack;
	else if (time < attack + decay)
		level = 1.0f - (1.0f - sustain) * (time - attack) / decay;
	float const releaseStart = length - release;
	if (release > 0.0f && time > releaseStart)
		level *= (length - time) / release;
	return level;
}
