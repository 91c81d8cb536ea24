/*
 * Records each music-thread call under the stream's name, then passes most of them on to the
 * streaming base. An update also refills the ring from the counting source, from the last fill
 * position up to the play position. The source and the record are held by reference and must
 * outlive the stream, whose destructor still adds an entry.
 */
#include "CounterStream.h"

#include <cstdio>

#include "CallRecord.h"
#include "CounterAsset.h"
#include "QELTAudioBuffer.h"

namespace
{
std::string Number(double value)
{
	char text[32];
	snprintf(text, sizeof(text), "%g", value);
	return text;
}
} // namespace

CounterStream::CounterStream(CounterAsset& source, const std::string& name, CallRecord& record)
    : source(source), name(name), record(record)
{
}

CounterStream::~CounterStream()
{
	Note("Deleted");
}

void CounterStream::Note(const std::string& call)
{
	record.Add(name + ": " + call);
}

void CounterStream::MsT_InitStream()
{
	Note("Init");
	if (onInit)
		onInit();
}

void CounterStream::MsT_DeinitStream()
{
	Note("Deinit");
	if (onDeinit)
		onDeinit();
}

void CounterStream::MsT_UpdateStream()
{
	Note("Update");
	NStreamingAudio::MsT_UpdateStream();
	Refill();
}

void CounterStream::Refill()
{
	if (Stopped())
		return;
	QELTAudioBuffer* const ring = GetRing();
	uint32_t play = 0;
	uint32_t write = 0;
	ring->GetCurrentPosition(play, write);
	// The stretch played since the last refill is free to overwrite; while it is too short, the
	// fill position stays and the stretch grows.
	uint32_t const played = MsT_PlayedSinceFill(play, ring->GetSize());
	if (!WorthRefilling(played, ring->GetSize()))
		return;
	void* first = nullptr;
	void* second = nullptr;
	uint32_t firstLength = 0;
	uint32_t secondLength = 0;
	// The stretch may run over the ring's end, and the lock then gives it in two parts. If the
	// lock fails, the fill position is unchanged and the next update tries the same stretch again.
	if (!ring->Lock(lastFillPosition, played, first, firstLength, second, secondLength, 0))
		return;
	// The parts must be filled in this order, or the count would jump at the ring's end.
	source.Fill(first, firstLength);
	source.Fill(second, secondLength);
	ring->Unlock(first, firstLength, second, secondLength);
	// Moved up only after the samples are written, to the play position read before the lock.
	lastFillPosition = play;
}

void CounterStream::MsT_Play(bool loop, bool once)
{
	Note("Play " + Number(loop) + " " + Number(once));
	NStreamingAudio::MsT_Play(loop, once);
}

void CounterStream::MsT_Pause()
{
	Note("Pause");
	NStreamingAudio::MsT_Pause();
}

void CounterStream::MsT_Stop()
{
	Note("Stop");
	NStreamingAudio::MsT_Stop();
}

void CounterStream::MsT_SetVolume(float value)
{
	Note("Volume " + Number(value));
	NStreamingAudio::MsT_SetVolume(value);
}

void CounterStream::MsT_SetPan(float value)
{
	Note("Pan " + Number(value));
	NStreamingAudio::MsT_SetPan(value);
}

void CounterStream::MsT_PassMsg(uint32_t message)
{
	Note("PassMsg " + Number(message));
	NStreamingAudio::MsT_PassMsg(message);
}

void CounterStream::MsT_InitialBufferFill(void* destination, uint32_t count)
{
	Note("InitialBufferFill " + Number(count));
	// Without the rewind the ring would start wherever the last fill left the count.
	source.Rewind();
	source.Fill(destination, count);
}
