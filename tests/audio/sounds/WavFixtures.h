#pragma once

#include <cstdint>
#include <string>

#include "PackFixtures.h"

// WAV files for tests, built chunk by chunk so that malformed ones are as easy as good ones.
namespace WavFixtures
{
using PackFixtures::U16;
using PackFixtures::U32;

// A chunk as stored: its identifier, its stated size (the payload's unless given), its payload.
inline std::string Chunk(const std::string& id, const std::string& payload)
{
	return id + U32((uint32_t)payload.size()) + payload;
}

inline std::string ChunkStating(const std::string& id, uint32_t statedSize, const std::string& payload)
{
	return id + U32(statedSize) + payload;
}

// The 16 bytes of a "fmt " chunk.
inline std::string Fmt(uint16_t channels, uint32_t rate, uint16_t bits, uint16_t tag = 1)
{
	uint16_t const align = (uint16_t)(channels * (bits / 8));
	return U16(tag) + U16(channels) + U32(rate) + U32(rate * align) + U16(align) + U16(bits);
}

inline std::string Riff(const std::string& chunks)
{
	return "RIFF" + U32((uint32_t)(4 + chunks.size())) + "WAVE" + chunks;
}

// A plain PCM file: "fmt " then "data".
inline std::string Wav(uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data)
{
	return Riff(Chunk("fmt ", Fmt(channels, rate, bits)) + Chunk("data", data));
}

// Bytes numbered 0, 1, 2... modulo 251, so that any shift or wrong start shows.
inline std::string Numbered(size_t count)
{
	std::string bytes(count, '\0');
	for (size_t i = 0; i < count; ++i)
		bytes[i] = (char)(i % 251);
	return bytes;
}

// The bytes written count times over.
inline std::string Repeated(const std::string& bytes, size_t count)
{
	std::string out;
	for (size_t i = 0; i < count; ++i)
		out += bytes;
	return out;
}

// Frames of 16-bit samples: every channel of every frame holds the given value.
inline std::string Constant16(int16_t value, size_t frames, int channels = 1)
{
	return Repeated(U16((uint16_t)value), frames * channels);
}
} // namespace WavFixtures
