/*
 * Builds, runs and frees a list of heap-allocated links that the caller owns; order matters, since
 * each link changes the sample the next one reads.
 */
#include "NReverbChain.h"

#include "NReverbLink.h"

void NReverbChain::Build(NUtilVector<NReverbLink*>& chain, const NReverbSettings& settings)
{
	Delete(chain);
	if (!(settings.highDelay > 0.0f) || settings.highDelay < settings.lowDelay || !(settings.wet > 0.0f))
		return;
	// High 100 and low 30 give links of 100, 61.8 and 38.2 ms; 23.6 is below the low delay and
	// ends the loop.
	for (float delay = settings.highDelay; delay >= settings.lowDelay && NReverbLink::LengthOf(delay) > 0;
	     delay = delay / DELAY_DIVISOR)
		chain.push(new NReverbLink(delay, settings.dry, settings.wet, settings.attenuation));
}

void NReverbChain::Delete(NUtilVector<NReverbLink*>& chain)
{
	for (NReverbLink* link : chain)
		delete link;
	chain.clear();
}

void NReverbChain::Mix(const NUtilVector<NReverbLink*>& chain, float& sample, ReverbRingBuffer ring)
{
	for (NReverbLink* link : chain)
		link->Mix(sample, ring);
}

void NReverbChain::Cycle(const NUtilVector<NReverbLink*>& chain)
{
	for (NReverbLink* link : chain)
		link->Cycle();
}
