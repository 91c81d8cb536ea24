#include "NStreamingAudio_File.h"

#include <cstring>

#include "NLogger.h"
#include "NMutexLock.h"
#include "NSoundAsset.h"
#include "QELTAudioBuffer.h"

void NStreamingAudio_File::MsT_OpenSource(int64_t offset)
{
	file = GetAsset()->OpenSource(offset);
	if (file)
		return;
	char line[600];
	snprintf(line, sizeof(line),
	         "NStreamingAudio_File: cannot open \"%s\" to stream it, the sound plays silence",
	         GetAsset()->GetSourcePath().GetText());
	NLogger::Log(line);
	// What loading read goes too: the ring is filled with the silence of a source that has ended.
	MsT_Stop();
}

void NStreamingAudio_File::MsT_DeinitStream()
{
	if (file)
		fclose(file);
	file = nullptr;
}

void NStreamingAudio_File::MsT_SourceEnded(uint32_t wraps, uint32_t play)
{
	ended = true;
	endWraps = (int32_t)wraps;
	seenPlay = play;
}

void NStreamingAudio_File::MsT_RewindSource() {}

bool NStreamingAudio_File::FillRegion(void* region, uint32_t count)
{
	if (count == 0)
		return false;
	if (ended || !file)
	{
		memset(region, 0, count);
		return !ended;
	}
	return MsT_ReadSource(region, count);
}

void NStreamingAudio_File::MsT_InitialBufferFill(void* destination, uint32_t count)
{
	endWraps = -1;
	if (file)
		MsT_RewindSource();
	// The device plays the ring from its start: the end of the source lies before its first wrap.
	if (FillRegion(destination, count))
		MsT_SourceEnded(0, 0);
}

void NStreamingAudio_File::MsT_Stop()
{
	NStreamingAudio::MsT_Stop();
	NMutexLock lock(hStreamingAssetMutex);
	if (!Stopped())
		GetRing()->Play(true);
}

void NStreamingAudio_File::MsT_Play(bool loop, bool once)
{
	if (!once && ended && Stopped())
	{
		stopAtEnd = !loop;
		MsT_Stop();
	}
	NStreamingAudio::MsT_Play(loop, once);
}

void NStreamingAudio_File::MsT_UpdateStream()
{
	NStreamingAudio::MsT_UpdateStream();
	NMutexLock lock(hStreamingAssetMutex);
	QELTAudioBuffer* const ring = GetRing();
	uint32_t const size = ring->GetSize();
	if (size == 0 || Stopped())
		return;
	uint32_t play = 0;
	uint32_t write = 0;
	ring->GetCurrentPosition(play, write);
	// A device block longer than the ring leaves the write position at its very end.
	play %= size;
	uint32_t const played = MsT_PlayedSinceFill(play, size);
	if (WorthRefilling(played, size))
		Refill(play, played);
	PlayOutWhenDue(play);
}

void NStreamingAudio_File::Refill(uint32_t play, uint32_t count)
{
	QELTAudioBuffer* const ring = GetRing();
	void* first = nullptr;
	void* second = nullptr;
	uint32_t firstLength = 0;
	uint32_t secondLength = 0;
	if (!ring->Lock(lastFillPosition, count, first, firstLength, second, secondLength, 0))
		return;
	// The first region runs up to the ring's end when the refill wraps: the device, behind it,
	// reaches an end there before it wraps. An end anywhere else lies past its next wrap.
	if (FillRegion(first, firstLength))
		MsT_SourceEnded(lastFillPosition > play ? 0 : 1, play);
	if (FillRegion(second, secondLength))
		MsT_SourceEnded(1, play);
	ring->Unlock(first, firstLength, second, secondLength);
	lastFillPosition = play;
}

void NStreamingAudio_File::PlayOutWhenDue(uint32_t play)
{
	if (endWraps < 0)
		return;
	if (endWraps > 0 && play < seenPlay)
		--endWraps;
	seenPlay = play;
	if (endWraps > 0)
		return;
	endWraps = -1;
	// The ring plays to its end once more and the mixer stops it there.
	MsT_Play(!stopAtEnd, true);
}
