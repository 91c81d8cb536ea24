#pragma once

#include <cstdint>

#include "ReverbRingBuffer.h"

// One feedback delay of the synthesizer's reverb, with a committed and a trial copy of its line.
// Each sample becomes dry × sample + wet × delayed ÷ (|delayed − sample| × attenuation + 1), which
// is stored to come back after the link's length; attenuation 0 makes a plain feedback comb.
class NReverbLink
{
public:
	static constexpr int SAMPLE_RATE = 44100;

	// No delay line: passes samples through at weight 1.
	NReverbLink();
	NReverbLink(float delayMilliseconds, float dry, float wet, float attenuation);
	~NReverbLink();
	NReverbLink(const NReverbLink&) = delete;
	NReverbLink& operator=(const NReverbLink&) = delete;

	// Samples in a line of that delay, trunc(delay ÷ 1000 × 44100) in float arithmetic; 0 when
	// under one sample.
	static int32_t LengthOf(float delayMilliseconds);

	// Resets the trial line and index from the committed ones.
	void Cycle();
	// Runs the sample through the chosen line. Without a line nothing is delayed: the sample is
	// only weighted by dry.
	void Mix(float& sample, ReverbRingBuffer ring);

	int32_t GetLength() const { return length; }

private:
	int32_t length = 0;
	float* committedRing = nullptr;
	float* trialRing = nullptr;
	float dry = 1.0f;
	float wet = 0.0f;
	uint32_t committedIndex = 0;
	uint32_t trialIndex = 0;
	float attenuation = 0.0f;
};
