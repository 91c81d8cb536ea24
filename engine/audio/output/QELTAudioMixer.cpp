/*
 * Mixes in two passes per callback: every buffer's positions are advanced first, then each output
 * frame is summed in float across the list and stored as clamped 16-bit samples.
 */
#include "QELTAudioMixer.h"

#include <SDL.h>

#include <cstring>

#include "NMutexLock.h"
#include "QELTAudioBuffer.h"

SDL_mutex* QELTAudioMixer::hMixerMutex = nullptr;
NUtilVector<QELTAudioBuffer*> QELTAudioMixer::ActiveBuffers;

namespace
{
const int OUTPUT_FRAME_BYTES = 4;

void StoreSample(uint8_t* output, float sum)
{
	// The limits are tested before the cast because converting an out-of-range float to an integer
	// is undefined. In range, the cast truncates toward zero.
	int16_t value;
	if (sum <= -32768.0f)
		value = -32768;
	else if (sum >= 32767.0f)
		value = 32767;
	else
		value = (int16_t)sum;
	output[0] = (uint8_t)((uint16_t)value & 0xFF);
	output[1] = (uint8_t)((uint16_t)value >> 8);
}
} // namespace

void QELTAudioMixer::Init()
{
	if (!hMixerMutex)
		hMixerMutex = SDL_CreateMutex();
}

void QELTAudioMixer::MixerFunc(void*, uint8_t* output, int len)
{
	NMutexLock lock(hMixerMutex);
	// A len of 4098 gives 1024 frames and leaves 2 bytes for the closing memset.
	uint32_t const frames = len > 0 ? (uint32_t)len / OUTPUT_FRAME_BYTES : 0;
	for (QELTAudioBuffer* buffer : ActiveBuffers)
		buffer->AdvanceBlock(frames);
	for (uint32_t frame = 0; frame < frames; ++frame)
	{
		float left = 0.0f;
		float right = 0.0f;
		for (QELTAudioBuffer* buffer : ActiveBuffers)
			buffer->MixFrame(frame, left, right);
		StoreSample(output + frame * OUTPUT_FRAME_BYTES, left);
		StoreSample(output + frame * OUTPUT_FRAME_BYTES + 2, right);
	}
	// A length that is no whole number of frames ends in silence.
	if (len > 0)
		memset(output + frames * OUTPUT_FRAME_BYTES, 0, (size_t)len - frames * OUTPUT_FRAME_BYTES);
}
