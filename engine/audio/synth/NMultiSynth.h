#pragma once

#include "NSoundAsset.h"

// The asset behind the four-voice synthesizer: 16-bit mono at 44100 Hz, made for no file. It holds
// no sound of its own, so it plays only as a stream.
class NMultiSynth : public NSoundAsset
{
public:
	NMultiSynth();

	// A new synthesizer with one mix element per ring sample; null, logged, when not streamed (an
	// in-memory synthesizer would have no ring to render into).
	NAudioInterface* GetAudioInterface() override;
};
