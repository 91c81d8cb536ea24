#pragma once

#include "NSynthAsset.h"

// The asset behind the four-voice synthesizer.
class NMultiSynth : public NSynthAsset
{
public:
	NMultiSynth();

protected:
	// A new synthesizer with one mix element per ring sample.
	NStreamingAudio* MakeStream() override;
};
