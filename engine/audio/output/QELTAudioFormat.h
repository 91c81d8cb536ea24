#pragma once

#include <cstdint>

// Sample format of a mixer buffer. The mixer plays 1 or 2 channels (stereo interleaved, left first)
// of unsigned 8-bit or signed little-endian 16-bit samples; other formats play silent.
struct QELTAudioFormat
{
	uint32_t channels = 0;
	uint32_t bitsPerSample = 0;
	uint32_t samplesPerSecond = 0;
};
