#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "QELTAudioBuffer.h"
#include "QELTAudioMixer.h"

// Runs the device callback directly and reads back what it wrote.
namespace MixerOutput
{
struct Frame
{
	int left;
	int right;
	bool operator==(const Frame& other) const { return left == other.left && right == other.right; }
};

// The whole frames of device output: signed 16-bit little-endian stereo.
inline std::vector<Frame> Frames(const void* output, size_t size)
{
	const uint8_t* bytes = static_cast<const uint8_t*>(output);
	std::vector<Frame> frames;
	for (size_t at = 0; at + 4 <= size; at += 4)
		frames.push_back(Frame{(int16_t)(uint16_t)(bytes[at] | bytes[at + 1] << 8),
		                       (int16_t)(uint16_t)(bytes[at + 2] | bytes[at + 3] << 8)});
	return frames;
}

// One callback of the given number of frames; the output starts out as garbage, so every byte the
// mixer leaves unwritten shows.
inline std::vector<Frame> Mix(uint32_t frames)
{
	std::vector<uint8_t> bytes(frames * 4, 0xA5);
	QELTAudioMixer::MixerFunc(nullptr, bytes.data(), (int)bytes.size());
	return Frames(bytes.data(), bytes.size());
}

// A buffer of the format holding the bytes, written through a lock as sounds fill theirs.
inline QELTAudioBuffer* MakeBuffer(uint32_t channels, uint32_t bits, uint32_t rate, const std::string& bytes)
{
	QELTAudioFormat format;
	format.channels = channels;
	format.bitsPerSample = bits;
	format.samplesPerSecond = rate;
	QELTAudioBufferDesc desc;
	desc.size = (uint32_t)bytes.size();
	desc.format = &format;
	QELTAudioBuffer* buffer = QELTAudioBuffer::CreateFromDesc(desc);
	void* first = nullptr;
	void* second = nullptr;
	uint32_t firstLength = 0;
	uint32_t secondLength = 0;
	buffer->Lock(0, 0, first, firstLength, second, secondLength, QELTAudioBuffer::LOCK_ENTIRE);
	if (firstLength > 0)
		memcpy(first, bytes.data(), firstLength);
	buffer->Unlock(first, firstLength, second, secondLength);
	return buffer;
}
} // namespace MixerOutput
