#pragma once

#include <cstdint>

#include "NSoundAsset.h"

class NStreamingAudio;

// The asset behind a synthesizer that renders while it plays: 16-bit mono at 44100 Hz, made for no
// file. It holds no sound of its own, so it plays only as a stream.
class NSynthAsset : public NSoundAsset
{
public:
	static constexpr uint32_t SAMPLE_RATE = 44100;
	// What one sample adds to a tune's time.
	static constexpr float SAMPLE_SECONDS = 1.0f / (float)SAMPLE_RATE;

	// The kind names the asset in log lines.
	explicit NSynthAsset(const char* kind);

	// The kind's new stream over a ring of this asset's size; null, logged, when not streamed (a
	// synthesizer in memory would have no ring to render into).
	NAudioInterface* GetAudioInterface() override;

protected:
	virtual NStreamingAudio* MakeStream() = 0;

private:
	const char* kind;
};
