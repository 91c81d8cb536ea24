#pragma once

#include <cstdint>

#include "NPCSDatum.h"
#include "NPCSTune.h"
#include "NPCSTune_Playing.h"
#include "NStreamingAudio.h"
#include "NUtilVector.h"

// The square-wave player: a streamed sound that plays music-string tunes as one square wave,
// 16-bit mono at 44100 Hz, written into its ring a little ahead of the device. Tunes are kept sorted
// by ascending priority and each sample belongs to the highest tune that renders it, rests
// included; a silent base tune at priority 0 writes silence under all of them.
//
// PlayTune and ClearTunes run on any thread under the streamed sounds' asset mutex, which the update
// holds while it renders.
class NStreamingAudio_PCS : public NStreamingAudio
{
public:
	// The name the audio manager builds the player for, loaded with no path.
	static constexpr const char* SOUND_NAME = "PCSpeaker";
	// The base tune: a whole-note rest, repeated forever.
	static constexpr const char* BASE_TUNE = "1R";
	static constexpr int32_t NOTES = NPCSDatum::HIGHEST_NOTE + 1;
	// The square's two levels.
	static constexpr int16_t HIGH = 8191;
	static constexpr int16_t LOW = -8193;

	// The player of a ring of that many samples, playing its base tune.
	explicit NStreamingAudio_PCS(uint32_t ringSamples);
	~NStreamingAudio_PCS() override;

	// The player the audio manager keeps under SOUND_NAME, loaded streamed when it is not yet, with
	// one more reference either way; null when that name holds another kind of sound.
	static NStreamingAudio_PCS* Load();

	// Adds a playing copy of the tune (which the caller may destroy at once) and sorts the list. A
	// tune added while higher ones have rendered ahead stays silent until it reaches the furthest
	// point they reached, so it never overwrites what they rendered. A tune without notes is
	// refused with a log line.
	virtual void PlayTune(const NPCSTune& tune);
	// Leaves only the base tune.
	virtual void ClearTunes();

	// One pass: the queued messages, then, when the device has played enough, the tunes rendered
	// into the free part of the ring.
	void MsT_UpdateStream() override;
	// Silence.
	void MsT_InitialBufferFill(void* destination, uint32_t count) override;

	// Ascending priority; the random pivots leave equal priorities in no fixed order.
	void SortTunes();
	// Renders every tune in list order from where it stopped up to the end of the window (write
	// position plus amount) or the play position, whichever comes first; a tune not yet rendered
	// starts at the write position.
	void FillPCSBuffer(uint32_t play, uint32_t write, uint32_t amount);

	// Copies of the tunes in list order.
	void GetTunesPlaying(NUtilVector<NPCSTune_Playing>& playing);
	// Cycles per sample of each note.
	float GetFrequency(int32_t note) const { return frequencies[note]; }
	uint32_t GetRingSamples() const { return ringSamples; }
	// The rendered ring image, one 16-bit sample per ring sample.
	const int16_t* GetWorkBuffer() const { return workBuffer; }

private:
	uint32_t NextSample(uint32_t sample) const { return sample + 1 < ringSamples ? sample + 1 : 0; }
	// Where the tunes above that priority have rendered up to, the furthest on from the last fill;
	// -1 when none has rendered.
	int32_t WaitPosition(int32_t priority) const;
	// Renders the tune from its write position up to the end sample or the play sample, or until it
	// has played its last note.
	void RenderTune(NPCSTune_Playing& tune, uint32_t endSample, uint32_t playSample);
	// The tune's value at its current place: the square while a note sounds, else 0.
	int16_t Level(const NPCSTune_Playing& tune) const;
	// One sample on: the phase of a sounding note and the time, then on to the next note when the
	// time has passed the current one. False after the last note of a tune that does not loop.
	bool Advance(NPCSTune_Playing& tune) const;

	NUtilVector<NPCSTune_Playing> tunes;
	float frequencies[NOTES];
	uint32_t ringSamples;
	int16_t* workBuffer;
};
