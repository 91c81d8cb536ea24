/*
 * Runs a feedback delay over two lines of equal length. Mix reads the oldest value, blends it with
 * the sample and stores the result in the same slot; Cycle copies the committed state over the
 * trial one, so samples rendered ahead can be mixed again.
 */
#include "NReverbLink.h"

#include <cmath>
#include <cstring>

NReverbLink::NReverbLink() {}

NReverbLink::NReverbLink(float delayMilliseconds, float dry, float wet, float attenuation)
    : length(LengthOf(delayMilliseconds)), dry(dry), wet(wet), attenuation(attenuation)
{
	if (length == 0)
		return;
	committedRing = new float[length]();
	trialRing = new float[length]();
}

NReverbLink::~NReverbLink()
{
	delete[] committedRing;
	delete[] trialRing;
}

int32_t NReverbLink::LengthOf(float delayMilliseconds)
{
	float const samples = delayMilliseconds / 1000.0f * (float)SAMPLE_RATE;
	// Also refuses NaN, which would give no length at all.
	if (!(samples >= 1.0f))
		return 0;
	return (int32_t)samples;
}

void NReverbLink::Cycle()
{
	if (length > 0)
		memcpy(trialRing, committedRing, (size_t)length * sizeof(float));
	trialIndex = committedIndex;
}

void NReverbLink::Mix(float& sample, ReverbRingBuffer ring)
{
	if (length == 0)
	{
		sample *= dry;
		return;
	}
	float* const line = ring == REVERB_RING_TRIAL ? trialRing : committedRing;
	uint32_t& index = ring == REVERB_RING_TRIAL ? trialIndex : committedIndex;
	// This slot was written length calls ago, so it must be read before the new value replaces it;
	// 500 ms means 22050 calls.
	float const delayed = line[index];
	float const mixed = sample * dry + delayed * wet / (std::fabs(delayed - sample) * attenuation + 1.0f);
	sample = mixed;
	line[index] = mixed;
	index = (index + 1) % (uint32_t)length;
}
