#pragma once

#include <cstdint>

#include "MusicMsgWrapper.h"
#include "NAudioInterface.h"
#include "NUtilVector.h"

class QELTAudioBuffer;
struct SDL_mutex;

// Base of the sounds made while they play: their mixer buffer is a looping ring that the music
// thread refills a little behind the device. Main-thread calls only queue messages; the music
// thread runs them at the start of the sound's next update. The MsT_ operations run on the music
// thread only, once the audio manager has handed the sound over with its asset set; from then on
// the main thread touches nothing but the queue, until it hands the sound back for removal.
class NStreamingAudio : public NAudioInterface
{
public:
	NStreamingAudio();

	// Queues a play with the loop flag, then the current volume and pan. No retrigger guard:
	// answers the sound itself.
	NAudioInterface* Play(bool loop) override;
	void Pause() override;
	void Stop() override;
	// Stored, then queued as the master and group factor times it, read now on the main thread.
	void SetVolume(float newVolume) override;
	void TouchVolume() override;
	void SetPan(float newPan) override;
	void TouchPan() override;
	void PassMsg(uint32_t message) override;
	NStreamingAudio* GetStreamingSound() override;
	// Hold and let go of the queue lock shared by every streamed sound. While holding it, call
	// nothing that takes the streaming manager's lock (loading, unloading, shutting down): that
	// lock comes first.
	void OptGetMutex() override;
	void OptReleaseMutex() override;

	// Music thread: once when the thread takes the sound on, once before it deletes it.
	virtual void MsT_InitStream();
	virtual void MsT_DeinitStream();
	// Music thread, once per pass: runs the queued messages in order and empties the queue. Kinds
	// call this first and then refill their ring.
	virtual void MsT_UpdateStream();
	// True while the ring is not playing.
	virtual bool Stopped();
	virtual bool CanPlay();
	// Notes stop-at-end (not loop) and starts the ring; it loops unless once is set, which kinds
	// use when their source has ended so the ring plays out and stops.
	virtual void MsT_Play(bool loop, bool once);
	// Stops the ring where it is.
	virtual void MsT_Pause();
	// Rewinds the ring and fills all of it afresh from the start of the source; whether it plays
	// does not change.
	virtual void MsT_Stop();
	virtual void MsT_SetVolume(float value);
	virtual void MsT_SetPan(float value);
	virtual void MsT_PassMsg(uint32_t message);
	// Writes the start of the source into the destination.
	virtual void MsT_InitialBufferFill(void* destination, uint32_t count);

	float GetVolume() const { return volume; }
	float GetPan() const { return pan; }
	// Read on the music thread, or once it has ended.
	uint32_t GetLastFillPosition() const { return lastFillPosition; }
	bool IsStopAtEnd() const { return stopAtEnd; }
	bool HasEnded() const { return ended; }

	// Guards every streamed sound's queue, and what kinds share with the main thread.
	static SDL_mutex* hStreamingAssetMutex;

protected:
	QELTAudioBuffer* GetRing() const;

	// The refill rule of the sounds that render ahead of the device (the synthesizers): the window
	// to render this pass while the ring plays (the two private steps below). False when none.
	bool MsT_RefillWindow(uint32_t& play, uint32_t& write, uint32_t& amount);

	// Bytes the device has played since the last refill, up to the play position (within a ring of
	// that size).
	uint32_t MsT_PlayedSinceFill(uint32_t play, uint32_t size) const;
	// True when that many bytes exceed the update fraction of a ring of that size: a refill is due.
	static bool WorthRefilling(uint32_t amount, uint32_t size);

private:
	// True while the ring plays; a ring found stopped after its source ended, both positions at 0,
	// is rewound with MsT_Stop.
	bool MsT_RingPlaying();
	// The region to render this pass: the play and write positions (within the ring) and the
	// amount of bytes from the write position, twice what was played since the last refill but
	// never into the block the device is playing. True when that amount exceeds the update
	// fraction of the ring; an empty ring never has room.
	bool MsT_FindWindow(uint32_t& play, uint32_t& write, uint32_t& amount);

protected:
	// Copies amount bytes of the rendered ring image, from the write position on and wrapping to
	// its start, into the ring. The device's next block starts at the write position, so the copy
	// runs under the mixer mutex: the device never reads a half-copied block. The last fill
	// position becomes the play position seen right after.
	void MsT_WriteWindow(const void* image, uint32_t write, uint32_t amount);

	// Where in the ring the previous refill stopped (the play position it saw).
	uint32_t lastFillPosition = 0;
	bool stopAtEnd = false;
	bool ended = false;

private:
	void Queue(const MusicMsgWrapper& message);
	void Execute(const MusicMsgWrapper& message);

	float volume = 1.0f;
	float pan = 0.0f;
	NUtilVector<MusicMsgWrapper> messages;
};
