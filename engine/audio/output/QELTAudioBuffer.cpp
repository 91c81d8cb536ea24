/*
 * Plays a ring of PCM bytes into the mixer's sums, resampling by taking the source frame at or
 * just before each output frame's time. For a block, AdvanceBlock first turns the old write
 * position into the new play position, then MixFrame reads each output frame relative to it. These
 * two take no mutex themselves and rely on the caller holding it.
 */
#include "QELTAudioBuffer.h"

#include <cmath>
#include <cstring>

#include "NMutexLock.h"
#include "NPointerList.h"
#include "QELTAudioMixer.h"

QELTAudioBuffer::QELTAudioBuffer(uint32_t size, const QELTAudioFormat& format)
    : size(size), data(new unsigned char[size]()), format(format)
{
	// 16-bit stereo gives 2 * 2 = 4 bytes per frame. A 22050 Hz source gives a step of 0.5, so
	// each source frame serves two output frames.
	uint64_t const sampleBytes = format.bitsPerSample / 8;
	frameBytes = (uint64_t)format.channels * sampleBytes;
	frameStep = (double)format.samplesPerSecond / OUTPUT_RATE;
	layout = Layout::Silent;
	if (format.channels == 1 && format.bitsPerSample == 8)
		layout = Layout::Mono8;
	else if (format.channels == 2 && format.bitsPerSample == 8)
		layout = Layout::Stereo8;
	else if (format.channels == 1 && format.bitsPerSample == 16)
		layout = Layout::Mono16;
	else if (format.channels == 2 && format.bitsPerSample == 16)
		layout = Layout::Stereo16;
}

QELTAudioBuffer::~QELTAudioBuffer()
{
	delete[] data;
}

QELTAudioBuffer* QELTAudioBuffer::Register(QELTAudioBuffer* buffer)
{
	NMutexLock lock(QELTAudioMixer::hMixerMutex);
	QELTAudioMixer::ActiveBuffers.push(buffer);
	return buffer;
}

QELTAudioBuffer* QELTAudioBuffer::CreateFromDesc(const QELTAudioBufferDesc& desc)
{
	static const QELTAudioFormat NoFormat;
	return Register(new QELTAudioBuffer(desc.size, desc.format ? *desc.format : NoFormat));
}

QELTAudioBuffer* QELTAudioBuffer::CreateDuplicate(const QELTAudioBuffer* source)
{
	QELTAudioBuffer* const copy = new QELTAudioBuffer(source->size, source->format);
	{
		// The copy is not in the active list yet, so the mixer cannot play it half filled. This
		// lock ends before Register takes the mutex again.
		NMutexLock lock(QELTAudioMixer::hMixerMutex);
		memcpy(copy->data, source->data, source->size);
	}
	return Register(copy);
}

void QELTAudioBuffer::Release(QELTAudioBuffer* buffer)
{
	if (!buffer)
		return;
	{
		// The mixer holds this mutex for its whole pass, so no pass can still be using the buffer
		// when it is deleted.
		NMutexLock lock(QELTAudioMixer::hMixerMutex);
		ListRemoveFirst(QELTAudioMixer::ActiveBuffers, buffer);
	}
	delete buffer;
}

bool QELTAudioBuffer::Lock(uint32_t offset, uint32_t length, void*& first, uint32_t& firstLength,
                           void*& second, uint32_t& secondLength, uint32_t flags)
{
	NMutexLock lock(QELTAudioMixer::hMixerMutex);
	if (locked)
		return false;
	locked = true;
	if (flags & LOCK_ENTIRE)
		length = size;
	if (flags & LOCK_FROM_WRITE_POSITION)
		offset = writePosition;
	// The write position may stand at the very end of the ring, which is its start again.
	offset = size > 0 ? offset % size : 0;
	length = length < size ? length : size;
	first = data + offset;
	// With size 1000, offset 900 and length 300, the first region is 100 bytes at 900 and the
	// second is 200 bytes at the start.
	firstLength = length < size - offset ? length : size - offset;
	secondLength = length - firstLength;
	second = secondLength > 0 ? data : nullptr;
	return true;
}

void QELTAudioBuffer::Unlock(void*, uint32_t, void*, uint32_t)
{
	NMutexLock lock(QELTAudioMixer::hMixerMutex);
	locked = false;
}

void QELTAudioBuffer::GetCurrentPosition(uint32_t& play, uint32_t& write)
{
	NMutexLock lock(QELTAudioMixer::hMixerMutex);
	play = playPosition;
	write = writePosition;
}

void QELTAudioBuffer::SetCurrentPosition(uint32_t position)
{
	NMutexLock lock(QELTAudioMixer::hMixerMutex);
	// Equal positions keep AdvanceBlock from taking the move for a wrap, which would end a
	// one-shot buffer.
	playPosition = position;
	writePosition = position;
}

void QELTAudioBuffer::GetStatus(uint32_t& status)
{
	NMutexLock lock(QELTAudioMixer::hMixerMutex);
	status = playing ? 1 : 0;
}

void QELTAudioBuffer::Play(bool loop)
{
	NMutexLock lock(QELTAudioMixer::hMixerMutex);
	looping = loop;
	playing = true;
}

void QELTAudioBuffer::Stop()
{
	NMutexLock lock(QELTAudioMixer::hMixerMutex);
	playing = false;
}

void QELTAudioBuffer::SetVolume(float value)
{
	NMutexLock lock(QELTAudioMixer::hMixerMutex);
	volume = std::isnan(value) ? 0.0f : std::fmin(std::fmax(value, 0.0f), 1.0f);
}

void QELTAudioBuffer::SetPan(float value)
{
	NMutexLock lock(QELTAudioMixer::hMixerMutex);
	pan = std::isnan(value) ? -1.0f : std::fmin(std::fmax(value, -1.0f), 1.0f);
}

float QELTAudioBuffer::GetVolume()
{
	NMutexLock lock(QELTAudioMixer::hMixerMutex);
	return volume;
}

float QELTAudioBuffer::GetPan()
{
	NMutexLock lock(QELTAudioMixer::hMixerMutex);
	return pan;
}

void QELTAudioBuffer::AdvanceBlock(uint32_t outputFrames)
{
	if (!playing)
		return;
	uint64_t position = writePosition;
	// The write position wrapped in the previous block: a one-shot buffer has played out.
	if (position < playPosition && !looping)
	{
		// Needed when the data ends exactly on a block boundary. With 8192 bytes and 4096-byte
		// blocks, every frame of the second block fits and writePosition wraps to 0, so the third
		// call stops here.
		playing = false;
		position = 0;
	}
	playPosition = (uint32_t)position;
	uint64_t const span = (uint64_t)((double)outputFrames * frameStep) * frameBytes;
	// When a block spans the whole buffer or more from position 0, the write position becomes
	// size, not 0. A wrap to 0 would not be below playPosition 0, so a one-shot filling exactly
	// one block would start over; from size, its next frame fails FrameFits and ends it.
	if (span < size)
		writePosition = (uint32_t)((position + span) % size);
	else
		writePosition = position != 0 ? (uint32_t)position : size;
}

// A frame is read only when all of its bytes lie inside the data, so odd sizes never read past it.
bool QELTAudioBuffer::FrameFits(uint64_t offset) const
{
	// Testing offset first keeps the unsigned subtraction from wrapping. With size 7 and 4-byte
	// frames, offset 4 leaves 3 bytes and is refused.
	return offset < size && frameBytes <= size - offset;
}

int QELTAudioBuffer::Sample16(uint64_t offset) const
{
	return (int16_t)(uint16_t)(data[offset] | data[offset + 1] << 8);
}

int QELTAudioBuffer::Sample8(uint64_t offset) const
{
	// Unsigned 8-bit maps to the 16-bit scale: 0 gives -32768, 128 gives 0, 255 gives 32512.
	return ((int)data[offset] - 128) * 256;
}

void QELTAudioBuffer::ReadFrame(uint64_t offset, int& left, int& right) const
{
	switch (layout)
	{
	case Layout::Mono8:
		left = right = Sample8(offset);
		break;
	case Layout::Stereo8:
		left = Sample8(offset);
		right = Sample8(offset + 1);
		break;
	case Layout::Mono16:
		left = right = Sample16(offset);
		break;
	case Layout::Stereo16:
		left = Sample16(offset);
		right = Sample16(offset + 2);
		break;
	case Layout::Silent:
		left = right = 0;
		break;
	}
}

void QELTAudioBuffer::MixFrame(uint32_t outputFrame, float& left, float& right)
{
	if (!playing)
		return;
	// Truncation selects whole source frames: at step 0.5 with 2-byte frames and play position
	// 100, output frame 3 reads offset 102.
	uint64_t offset = playPosition + (uint64_t)(outputFrame * frameStep) * frameBytes;
	if (!FrameFits(offset))
	{
		if (!looping)
		{
			playing = false;
			playPosition = 0;
			return;
		}
		// An empty loop plays nothing; an odd-sized one skips the partial frame at its end.
		if (size == 0)
			return;
		offset %= size;
		if (!FrameFits(offset))
			return;
	}
	int sampleLeft = 0;
	int sampleRight = 0;
	ReadFrame(offset, sampleLeft, sampleRight);
	float valueLeft = (float)sampleLeft * volume;
	float valueRight = (float)sampleRight * volume;
	// Balance: the centre keeps both sides at full level, a side's pan fades only the other side.
	if (pan < 0.0f)
		valueRight *= 1.0f + pan;
	else if (pan > 0.0f)
		valueLeft *= 1.0f - pan;
	// At pan 0.25 the left value has been scaled by 0.75. The sums may exceed the 16-bit range
	// here, as StoreSample clamps the final total.
	left += valueLeft;
	right += valueRight;
}
