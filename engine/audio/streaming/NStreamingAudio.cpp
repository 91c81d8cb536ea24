/*
 * Carries calls from the main thread to a streamed sound's ring buffer and works out which part of
 * the ring to refill. The public calls push messages, and MsT_UpdateStream later runs them through
 * Execute, which picks the matching MsT_ operation. For a refill, MsT_RefillWindow yields a
 * region, the caller renders it into an image of the ring, and MsT_WriteWindow copies it in and
 * records lastFillPosition, from which the next window is measured.
 */
#include "NStreamingAudio.h"

#include <SDL.h>

#include <cstring>

#include "NAudioMgr.h"
#include "NMutexLock.h"
#include "NSoundAsset.h"
#include "QELTAudioBuffer.h"
#include "QELTAudioMixer.h"

SDL_mutex* NStreamingAudio::hStreamingAssetMutex = nullptr;

NStreamingAudio::NStreamingAudio()
{
	// Sounds are made on the main thread, before any is handed to the music thread; the mutex is
	// kept for the process, as a sound may still be deleted on the music thread at shut-down.
	if (!hStreamingAssetMutex)
		hStreamingAssetMutex = SDL_CreateMutex();
	// The queue keeps its storage, so queueing in steady play never allocates.
	messages.noShrink = true;
}

void NStreamingAudio::Queue(const MusicMsgWrapper& message)
{
	NMutexLock lock(hStreamingAssetMutex);
	messages.push(message);
}

NAudioInterface* NStreamingAudio::Play(bool loop)
{
	Queue(MusicMsgWrapper::Number(MusicMsgWrapper::PLAY, loop ? 1 : 0));
	TouchVolume();
	TouchPan();
	return this;
}

void NStreamingAudio::Pause()
{
	Queue(MusicMsgWrapper::Number(MusicMsgWrapper::PAUSE, 0));
}

void NStreamingAudio::Stop()
{
	Queue(MusicMsgWrapper::Number(MusicMsgWrapper::STOP, 0));
}

void NStreamingAudio::SetVolume(float newVolume)
{
	volume = newVolume;
	TouchVolume();
}

void NStreamingAudio::TouchVolume()
{
	// The factor is applied when queueing, not when the message runs: a volume of 0.5 under a
	// factor of 0.5 queues 0.25 while the stored volume stays 0.5. A later change of the factor
	// takes effect only through another call here.
	Queue(MusicMsgWrapper::Float(MusicMsgWrapper::SET_VOLUME, GetVolumeMod() * volume));
}

void NStreamingAudio::SetPan(float newPan)
{
	pan = newPan;
	TouchPan();
}

void NStreamingAudio::TouchPan()
{
	Queue(MusicMsgWrapper::Float(MusicMsgWrapper::SET_PAN, pan));
}

void NStreamingAudio::PassMsg(uint32_t message)
{
	Queue(MusicMsgWrapper::Number(MusicMsgWrapper::PASS_MSG, message));
}

NStreamingAudio* NStreamingAudio::GetStreamingSound()
{
	return this;
}

void NStreamingAudio::OptGetMutex()
{
	// Messages queued while this is held run in the same pass, since MsT_UpdateStream needs the
	// lock to start. SDL mutexes are recursive, so the holder can still call Queue.
	SDL_LockMutex(hStreamingAssetMutex);
}

void NStreamingAudio::OptReleaseMutex()
{
	SDL_UnlockMutex(hStreamingAssetMutex);
}

QELTAudioBuffer* NStreamingAudio::GetRing() const
{
	return GetAsset()->GetBuffer();
}

void NStreamingAudio::MsT_InitStream() {}

void NStreamingAudio::MsT_DeinitStream() {}

void NStreamingAudio::Execute(const MusicMsgWrapper& message)
{
	switch (message.kind)
	{
	case MusicMsgWrapper::PLAY:
		// A sound that does not loop still gets a looping ring, because the ring is only a window
		// onto a longer source; the loop flag reaches the refill code as stopAtEnd.
		MsT_Play(message.AsBool(), false);
		break;
	case MusicMsgWrapper::PAUSE:
		MsT_Pause();
		break;
	case MusicMsgWrapper::STOP:
		MsT_Stop();
		break;
	case MusicMsgWrapper::SET_VOLUME:
		MsT_SetVolume(message.AsFloat());
		break;
	case MusicMsgWrapper::SET_PAN:
		MsT_SetPan(message.AsFloat());
		break;
	case MusicMsgWrapper::PASS_MSG:
		MsT_PassMsg(message.value);
		break;
	default:
		break;
	}
}

void NStreamingAudio::MsT_UpdateStream()
{
	// Held until the queue is cleared, so no message from another thread can slip in between
	// running and clearing and be lost. The operations lock it again, which a recursive mutex
	// allows.
	NMutexLock lock(hStreamingAssetMutex);
	for (unsigned int i = 0; i < messages.count; ++i)
		Execute(messages[i]);
	messages.clear();
}

bool NStreamingAudio::Stopped()
{
	NMutexLock lock(hStreamingAssetMutex);
	uint32_t status = 0;
	GetRing()->GetStatus(status);
	return status == 0;
}

bool NStreamingAudio::CanPlay()
{
	return true;
}

void NStreamingAudio::MsT_Play(bool loop, bool once)
{
	stopAtEnd = !loop;
	NMutexLock lock(hStreamingAssetMutex);
	GetRing()->Play(!once);
}

void NStreamingAudio::MsT_Pause()
{
	NMutexLock lock(hStreamingAssetMutex);
	GetRing()->Stop();
}

void NStreamingAudio::MsT_Stop()
{
	ended = false;
	NMutexLock lock(hStreamingAssetMutex);
	QELTAudioBuffer* const ring = GetRing();
	// Rewound before the fill, so that the start of the source lands at ring offset 0, where play
	// goes on from.
	ring->SetCurrentPosition(0);
	void* first = nullptr;
	void* second = nullptr;
	uint32_t firstLength = 0;
	uint32_t secondLength = 0;
	if (ring->Lock(0, 0, first, firstLength, second, secondLength, QELTAudioBuffer::LOCK_ENTIRE))
	{
		MsT_InitialBufferFill(first, firstLength);
		ring->Unlock(first, firstLength, second, secondLength);
	}
	// Matches the rewound play position, so the next window does not count bytes played before the
	// stop.
	lastFillPosition = 0;
}

void NStreamingAudio::MsT_SetVolume(float value)
{
	NMutexLock lock(hStreamingAssetMutex);
	GetRing()->SetVolume(value);
}

void NStreamingAudio::MsT_SetPan(float value)
{
	NMutexLock lock(hStreamingAssetMutex);
	GetRing()->SetPan(value);
}

void NStreamingAudio::MsT_PassMsg(uint32_t) {}

void NStreamingAudio::MsT_InitialBufferFill(void*, uint32_t) {}

bool NStreamingAudio::MsT_RefillWindow(uint32_t& play, uint32_t& write, uint32_t& amount)
{
	return MsT_RingPlaying() && MsT_FindWindow(play, write, amount);
}

bool NStreamingAudio::MsT_RingPlaying()
{
	if (!Stopped())
		return true;
	uint32_t play = 0;
	uint32_t write = 0;
	GetRing()->GetCurrentPosition(play, write);
	// A ring paused partway keeps its position and is left alone. MsT_Stop clears ended, so the
	// rewind happens once for each end of the source.
	if (ended && play == 0 && write == 0)
		MsT_Stop();
	return false;
}

uint32_t NStreamingAudio::MsT_PlayedSinceFill(uint32_t play, uint32_t size) const
{
	if (lastFillPosition < play)
		return play - lastFillPosition;
	// The play position has wrapped: in a ring of 1000 with the last fill at 900 and play at 100,
	// 1000 + 100 - 900 = 200 bytes were played. Equal positions count as nothing played.
	if (lastFillPosition > play)
		return size + play - lastFillPosition;
	return 0;
}

bool NStreamingAudio::WorthRefilling(uint32_t amount, uint32_t size)
{
	float const fraction = NAudioMgr::GetInstance()->GetStreamUpdatePercent();
	// The comparison is strict: at a fraction of 0.25, a ring of 1000 is refilled from 251 bytes
	// on, not at 250.
	return amount > (uint32_t)((float)size * fraction);
}

bool NStreamingAudio::MsT_FindWindow(uint32_t& play, uint32_t& write, uint32_t& amount)
{
	QELTAudioBuffer* const ring = GetRing();
	uint32_t const size = ring->GetSize();
	if (size == 0)
		return false;
	ring->GetCurrentPosition(play, write);
	// A device block longer than the ring leaves the write position at its very end.
	play %= size;
	write %= size;
	uint32_t const played = MsT_PlayedSinceFill(play, size);
	// In a ring of 1000 with play at 100 and write at 150, 50 bytes are ahead and 950 are room.
	// After 200 bytes played the amount is 400; after 600 it is cut from 1200 to 950, so the write
	// stops short of the play position.
	uint32_t const ahead = write >= play ? write - play : size + write - play;
	uint32_t const room = size - ahead;
	amount = 2 * played < room ? 2 * played : room;
	return WorthRefilling(amount, size);
}

void NStreamingAudio::MsT_WriteWindow(const void* image, uint32_t write, uint32_t amount)
{
	QELTAudioBuffer* const ring = GetRing();
	const unsigned char* const bytes = static_cast<const unsigned char*>(image);
	uint32_t play = 0;
	uint32_t writeNow = 0;
	{
		NMutexLock lock(QELTAudioMixer::hMixerMutex);
		void* first = nullptr;
		void* second = nullptr;
		uint32_t firstLength = 0;
		uint32_t secondLength = 0;
		if (ring->Lock(write, amount, first, firstLength, second, secondLength, 0))
		{
			// The image is laid out like the ring, offset for offset. In a ring of 1000, 300 bytes
			// from 900 on are copied as 100 from image offset 900 and 200 from image offset 0.
			memcpy(first, bytes + write, firstLength);
			if (second)
				memcpy(second, bytes, secondLength);
			ring->Unlock(first, firstLength, second, secondLength);
		}
		// Read under the same lock as the copy, so the mixer cannot move the position in between.
		ring->GetCurrentPosition(play, writeNow);
	}
	// Needs a ring size above 0; MsT_FindWindow answers false for an empty ring before any window
	// reaches this division.
	lastFillPosition = play % ring->GetSize();
}
