/*
 * Renders a list of tunes into a ring of samples. PlayTune adds a copy and sorts the list; an
 * update with room in the ring drops finished tunes, renders the others into the work buffer and
 * copies the window from there to the ring. Tunes overwrite each other instead of being summed, so
 * the ascending order is what lets the highest priority win. Positions are byte offsets, halved to
 * index 16-bit samples, and the asset mutex guards the list.
 */
#include "NStreamingAudio_PCS.h"

#include <cmath>
#include <cstring>

#include "NAudioMgr.h"
#include "NLogger.h"
#include "NMutexLock.h"
#include "NPCSParser.h"
#include "NSynthAsset.h"
#include "PlayingTunes.h"

namespace
{
const int32_t NOTE_A4 = 57;
const double SEMITONE = 1.0594630943592953;
const float TWO_PI = 6.2831855f;

NPCSTune BaseTune()
{
	NPCSTune tune;
	NPCSParser::ParsePlayString(NStreamingAudio_PCS::BASE_TUNE, tune);
	tune.loop = true;
	return tune;
}
} // namespace

NStreamingAudio_PCS::NStreamingAudio_PCS(uint32_t ringSamples)
    : ringSamples(ringSamples), workBuffer(new int16_t[ringSamples]())
{
	// Note 57 gives 440 / 44100, about 0.00998 cycles per sample; note 69, twelve semitones up,
	// gives twice that.
	for (int32_t n = 0; n < NOTES; ++n)
		frequencies[n] = (float)(440.0 * std::pow(SEMITONE, n - NOTE_A4) / NSynthAsset::SAMPLE_RATE);
	// Nothing here clears the work buffer between passes, so this silent tune is what wipes old
	// samples where no other tune writes.
	PlayTune(BaseTune());
}

NStreamingAudio_PCS::~NStreamingAudio_PCS()
{
	delete[] workBuffer;
}

NStreamingAudio_PCS* NStreamingAudio_PCS::Load()
{
	NAudioInterface* const sound =
	    NAudioMgr::GetInstance()->LoadSound(nullptr, NHashedString(SOUND_NAME), gNullStr, true);
	return dynamic_cast<NStreamingAudio_PCS*>(sound);
}

void NStreamingAudio_PCS::PlayTune(const NPCSTune& tune)
{
	// Level reads the note at index 0 straight away, so an empty tune must not enter the list.
	if (tune.notes.count == 0)
	{
		NLogger::Log("NStreamingAudio_PCS: a tune without notes is not played");
		return;
	}
	NMutexLock lock(hStreamingAssetMutex);
	NPCSTune_Playing playing(tune);
	playing.waitPosition = WaitPosition(tune.priority);
	tunes.push(playing);
	SortTunes();
}

int32_t NStreamingAudio_PCS::WaitPosition(int32_t priority) const
{
	uint32_t const ringBytes = ringSamples * 2;
	int32_t furthest = -1;
	uint32_t furthestAhead = 0;
	for (const NPCSTune_Playing& tune : tunes)
	{
		if (tune.priority <= priority || tune.writePosition < 0)
			continue;
		// With a ring of 2000 bytes and the last fill at 1800, a tune at 200 is 400 ahead and
		// beats one at 1900, which is 100 ahead.
		uint32_t const at = (uint32_t)tune.writePosition;
		// A position behind the last fill lies a ring further on.
		uint32_t const ahead =
		    at >= lastFillPosition ? at - lastFillPosition : ringBytes + at - lastFillPosition;
		if (furthest < 0 || ahead > furthestAhead)
		{
			furthest = tune.writePosition;
			furthestAhead = ahead;
		}
	}
	return furthest;
}

void NStreamingAudio_PCS::ClearTunes()
{
	NMutexLock lock(hStreamingAssetMutex);
	tunes.clear();
	// PlayTune locks the same mutex while it is still held here, so the mutex has to be recursive.
	PlayTune(BaseTune());
}

void NStreamingAudio_PCS::GetTunesPlaying(NUtilVector<NPCSTune_Playing>& playing)
{
	NMutexLock lock(hStreamingAssetMutex);
	playing = tunes;
}

void NStreamingAudio_PCS::SortTunes()
{
	PlayingTunes::SortByPriority(tunes);
}

void NStreamingAudio_PCS::MsT_UpdateStream()
{
	NStreamingAudio::MsT_UpdateStream();
	NMutexLock lock(hStreamingAssetMutex);
	uint32_t play = 0;
	uint32_t write = 0;
	uint32_t amount = 0;
	if (!MsT_RefillWindow(play, write, amount))
		return;
	PlayingTunes::RemoveFinished(tunes);
	FillPCSBuffer(play, write, amount);
	MsT_WriteWindow(workBuffer, write, amount);
}

void NStreamingAudio_PCS::MsT_InitialBufferFill(void* destination, uint32_t count)
{
	memset(destination, 0, count);
}

void NStreamingAudio_PCS::FillPCSBuffer(uint32_t play, uint32_t write, uint32_t amount)
{
	uint32_t const ringBytes = ringSamples * 2;
	// The end wraps with the ring: 300 bytes from 1900 in a ring of 2000 end at byte 200, sample
	// 100.
	uint32_t const endSample = (write + amount) % ringBytes / 2;
	for (NPCSTune_Playing& tune : tunes)
	{
		if (tune.writePosition < 0)
			tune.writePosition = (int32_t)write;
		RenderTune(tune, endSample, play / 2);
	}
}

void NStreamingAudio_PCS::RenderTune(NPCSTune_Playing& tune, uint32_t endSample, uint32_t playSample)
{
	uint32_t sample = (uint32_t)tune.writePosition / 2;
	while (!tune.finished && sample != endSample && sample != playSample)
	{
		// Reaching the wait position ends the silence for good.
		if (tune.waitPosition >= 0 && sample == (uint32_t)tune.waitPosition / 2)
			tune.waitPosition = -1;
		// A waiting tune still advances, so once the wait ends it is heard from the place it has
		// reached, not from its first note.
		if (tune.waitPosition < 0)
			workBuffer[sample] = Level(tune);
		sample = NextSample(sample);
		tune.finished = !Advance(tune);
	}
	tune.writePosition = (int32_t)(sample * 2);
}

int16_t NStreamingAudio_PCS::Level(const NPCSTune_Playing& tune) const
{
	const NPCSDatum& note = tune.notes[tune.currentNote];
	if (note.note == NPCSDatum::REST || !(tune.time < note.volume * note.duration))
		return 0;
	return std::cos(tune.phase) > 0.0f ? HIGH : LOW;
}

bool NStreamingAudio_PCS::Advance(NPCSTune_Playing& tune) const
{
	int32_t const note = tune.notes[tune.currentNote].note;
	if (note != NPCSDatum::REST)
	{
		tune.phase += frequencies[note] * TWO_PI;
		while (tune.phase > TWO_PI)
			tune.phase -= TWO_PI;
	}
	tune.time += NSynthAsset::SAMPLE_SECONDS;
	// Every note lasts at least a sample: the durations taken off always bring the time down below
	// one, so this ends, looping tunes included.
	while (tune.time > tune.notes[tune.currentNote].duration)
	{
		// Carrying the overshoot into the next note stops the rounding to whole samples from
		// adding up over a tune.
		tune.time -= tune.notes[tune.currentNote].duration;
		if (tune.currentNote + 1 < (int32_t)tune.notes.count)
			++tune.currentNote;
		else if (tune.loop)
			tune.currentNote = 0;
		else
			return false;
	}
	return true;
}
