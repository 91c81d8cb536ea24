#pragma once

#include <cstdint>

#include "QELTAudioBufferDesc.h"
#include "QELTAudioFormat.h"

// A ring of raw PCM bytes in a sound's own format with the state the mixer plays it from: volume,
// pan, a play position (where the block being played began), a write position (where the next
// block begins; writers fill from there) and the playing and looping flags. Every buffer is in the
// mixer's active list from creation to Release, and all of it is read and written under the mixer
// mutex.
class QELTAudioBuffer
{
public:
	// Lock flags: the whole buffer instead of the given length; start at the write position
	// instead of the given offset.
	static const uint32_t LOCK_ENTIRE = 1;
	static const uint32_t LOCK_FROM_WRITE_POSITION = 2;

	// The device's output: 44100 frames per second, two signed 16-bit channels.
	static const uint32_t OUTPUT_RATE = 44100;

	// A zeroed buffer of the described size and format.
	static QELTAudioBuffer* CreateFromDesc(const QELTAudioBufferDesc& desc);
	// A copy of the source's bytes and format with a fresh play state: volume 1, pan 0,
	// positions 0, stopped.
	static QELTAudioBuffer* CreateDuplicate(const QELTAudioBuffer* source);
	// Takes the buffer out of the active list and frees it; null is ignored.
	static void Release(QELTAudioBuffer* buffer);

	// Grants write access to length bytes from offset as one or two regions, split where the ring
	// wraps. The offset is taken modulo the size and the length is cut to the size. False, with
	// the outputs untouched, while an earlier lock is still held.
	bool Lock(uint32_t offset, uint32_t length, void*& first, uint32_t& firstLength, void*& second,
	          uint32_t& secondLength, uint32_t flags);
	// Ends the lock; the regions written are taken as they are.
	void Unlock(void* first, uint32_t firstLength, void* second, uint32_t secondLength);
	void GetCurrentPosition(uint32_t& play, uint32_t& write);
	// Moves both positions; 0 rewinds.
	void SetCurrentPosition(uint32_t position);
	// 1 while playing, else 0.
	void GetStatus(uint32_t& status);
	// Plays on from the current position.
	void Play(bool loop);
	// Stops where it is: Play resumes from there.
	void Stop();
	// Clamped to [0, 1]; not a number gives 0.
	void SetVolume(float value);
	// Clamped to [-1, 1], negative is left; not a number gives -1.
	void SetPan(float value);
	float GetVolume();
	float GetPan();

	uint32_t GetSize() const { return size; }
	const unsigned char* GetData() const { return data; }
	const QELTAudioFormat& GetFormat() const { return format; }

	// The mixer's two steps, run by the device callback with the mixer mutex held: moves the
	// positions on by the source bytes that the given number of output frames spans, then adds
	// this buffer's share of one output frame of that block to the sums.
	void AdvanceBlock(uint32_t outputFrames);
	void MixFrame(uint32_t outputFrame, float& left, float& right);

private:
	enum class Layout
	{
		Silent,
		Mono8,
		Stereo8,
		Mono16,
		Stereo16
	};

	QELTAudioBuffer(uint32_t size, const QELTAudioFormat& format);
	~QELTAudioBuffer();
	QELTAudioBuffer(const QELTAudioBuffer&) = delete;
	QELTAudioBuffer& operator=(const QELTAudioBuffer&) = delete;

	static QELTAudioBuffer* Register(QELTAudioBuffer* buffer);
	bool FrameFits(uint64_t offset) const;
	void ReadFrame(uint64_t offset, int& left, int& right) const;
	int Sample16(uint64_t offset) const;
	int Sample8(uint64_t offset) const;

	uint32_t size;
	unsigned char* data;
	bool locked = false;
	float volume = 1.0f;
	float pan = 0.0f;
	uint32_t playPosition = 0;
	uint32_t writePosition = 0;
	bool playing = false;
	bool looping = false;
	QELTAudioFormat format;
	Layout layout;
	// Bytes of one source frame, and source frames per output frame.
	uint64_t frameBytes;
	double frameStep;
};
