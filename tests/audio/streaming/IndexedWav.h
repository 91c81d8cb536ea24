#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "MixerOutput.h"
#include "WavFixtures.h"

// Streamed WAVs whose every frame tells where it lies in the data: 16-bit stereo at 44100 Hz, the
// left channel counting 1 to SPAN over and over, the right one how many times it has. Silence,
// (0, 0), is no frame of the data, so any gap, repeat or wrong start shows as a break in the count.
namespace IndexedWav
{
const int SPAN = 30000;
const uint32_t FRAME_BYTES = 4;

inline std::string Data(uint32_t frames)
{
	std::string bytes;
	bytes.reserve(frames * FRAME_BYTES);
	for (uint32_t i = 0; i < frames; ++i)
		bytes += WavFixtures::U16((uint16_t)(i % SPAN + 1)) + WavFixtures::U16((uint16_t)(i / SPAN + 1));
	return bytes;
}

inline std::string File(uint32_t frames)
{
	return WavFixtures::Wav(2, 44100, 16, Data(frames));
}

// The data frame a heard frame is, or -1 for silence (or anything else).
inline long Index(const MixerOutput::Frame& frame)
{
	if (frame.left < 1 || frame.left > SPAN || frame.right < 1)
		return -1;
	return (long)(frame.right - 1) * SPAN + (frame.left - 1);
}

inline std::vector<long> Indices(const std::vector<MixerOutput::Frame>& frames)
{
	std::vector<long> indices;
	for (const MixerOutput::Frame& frame : frames)
		indices.push_back(Index(frame));
	return indices;
}

// The data frames from first on, counting on from the start of the data after its last.
inline std::vector<long> Counting(long first, size_t count, long dataFrames)
{
	std::vector<long> indices;
	for (size_t i = 0; i < count; ++i)
		indices.push_back((first + (long)i) % dataFrames);
	return indices;
}
} // namespace IndexedWav
