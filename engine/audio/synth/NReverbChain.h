#pragma once

#include "NReverbSettings.h"
#include "NUtilVector.h"
#include "ReverbRingBuffer.h"

class NReverbLink;

// The rules of the synthesizer's reverb chain, applied to the chain its owner keeps: links of
// falling delay, each feeding its result to the next.
class NReverbChain
{
public:
	// Each link's delay is the one before divided by this.
	static constexpr float DELAY_DIVISOR = 1.618034f;

	// Replaces the chain's links, deleting the old ones. None when the high delay is not positive,
	// is below the low delay, or wet is not positive; otherwise links from the high delay down,
	// dividing as a float, while the delay is at least the low delay and the link holds one sample
	// (so a low delay of 0 still ends, after some two dozen links).
	static void Build(NUtilVector<NReverbLink*>& chain, const NReverbSettings& settings);
	// Deletes every link and empties the chain.
	static void Delete(NUtilVector<NReverbLink*>& chain);

	// Runs the sample through every link in order, on the chosen lines.
	static void Mix(const NUtilVector<NReverbLink*>& chain, float& sample, ReverbRingBuffer ring);
	// Resets every link's trial line from its committed one.
	static void Cycle(const NUtilVector<NReverbLink*>& chain);
};
