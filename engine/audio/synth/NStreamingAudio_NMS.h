#pragma once

#include <cstdint>

#include "CBufferElement.h"
#include "NHashedString.h"
#include "NMSTuneUsage.h"
#include "NMSTune_Playing.h"
#include "NReverbSettings.h"
#include "NStreamingAudio.h"
#include "NSynthAsset.h"
#include "NUtilVector.h"

class NReverbLink;

// The four-voice chip synthesizer: a streamed sound that plays any number of tunes at once on two
// pulse voices, a 16-step triangle and a noise voice (which also plays drums), mixes them through
// the reverb chain and writes 16-bit mono samples at 44100 Hz into its ring a little ahead of the
// device. Tunes are kept sorted by ascending priority; each is scaled by the volume its usage
// names, and an exclusive tune (or every tune, with the audio manager's exclusive channels) takes
// its voices from the tunes before it.
//
// The tune operations run on any thread under the streamed sounds' asset mutex, which the update
// holds while it renders, so a tune is added or removed only between two updates.
class NStreamingAudio_NMS : public NStreamingAudio
{
public:
	// The name the audio manager builds the synthesizer for, loaded with no path.
	static constexpr const char* SOUND_NAME = "MultiSynth";
	static constexpr uint32_t SAMPLE_RATE = NSynthAsset::SAMPLE_RATE;
	static constexpr int NOTES = 144;
	// Drum notes are the General MIDI percussion keys 35 to 81.
	static constexpr int FIRST_DRUM = 35;
	static constexpr int DRUMS = 47;

	// The synthesizer of a ring of that many samples, playing its silent base tune.
	explicit NStreamingAudio_NMS(uint32_t ringSamples);
	~NStreamingAudio_NMS() override;

	// The synthesizer the audio manager keeps under SOUND_NAME, loaded streamed when it is not yet,
	// with one more reference either way; null when that name holds another kind of sound.
	static NStreamingAudio_NMS* Load();

	// Copies of the tunes in list order.
	virtual void GetTunesPlaying(NUtilVector<NMSTune_Playing>& playing);
	// Adds a playing copy of the tune (which the caller may destroy at once) and sorts the list,
	// unless a tune of that name is listed already, finished or not; anonymous tunes (the null
	// name) are always added. A tune whose file could not be read is refused with a log line.
	virtual void PlayTune(const NMSTune& tune, NHashedString name, const NMSTuneUsage& usage, bool exclusive);
	// Leaves only the silent base tune.
	virtual void ClearTunes();
	// True while a tune of that name is listed, also once it has finished but is not yet removed.
	virtual bool IsTunePlaying(NHashedString name);
	// Removes every tune of that name at once; what it already rendered ahead is still heard.
	virtual void StopTune(NHashedString name);

	// One pass: the queued messages, then, when the device has played enough, the tunes rendered
	// into the free part of the ring through the reverb.
	void MsT_UpdateStream() override;
	// A reverb word: the chain is rebuilt from it; a word with either top bit set is ignored.
	void MsT_PassMsg(uint32_t message) override;
	// Silence.
	void MsT_InitialBufferFill(void* destination, uint32_t count) override;

	// Ascending priority; the random pivots leave equal priorities in no fixed order.
	void SortTunes();
	// Renders every tune in list order from where it stopped up to the end of the window (write
	// position plus amount) or the play position, whichever comes first; a tune not yet rendered
	// starts the write delay after the write position.
	void FillNMSBuffer(uint32_t play, uint32_t write, uint32_t amount);
	// Advances the tune by one sample into the element: its due events, its time, and each voice of
	// its mask not among the taken voices and not owned by an equal or higher priority.
	void GetNMSBufferValueForTune(NMSTune_Playing& tune, CBufferElement& element, uint8_t taken);
	// The sum of the element's four voices.
	static float Bounce(const CBufferElement& element);
	void InitReverbChain(const NReverbSettings& settings);
	void DeinitReverbChain();

	// The shared noise shift register.
	uint16_t GetNoiseRegister() const { return noiseRegister; }
	uint32_t GetRingSamples() const { return ringSamples; }
	// The rendered ring image, one 16-bit sample per ring sample.
	const int16_t* GetOutputSamples() const { return outputSamples; }
	unsigned int GetReverbLinkCount() const { return reverbChain.count; }

private:
	void BuildTables();
	uint32_t NextSample(uint32_t sample) const { return sample + 1 < ringSamples ? sample + 1 : 0; }
	// The write delay in bytes, even, within the ring.
	uint32_t WriteDelayBytes() const;
	// The voices the tunes after the one at index claim from it.
	uint8_t TakenVoices(unsigned int index, bool exclusiveChannels) const;
	// Runs the samples the device played since the last update through the committed reverb lines
	// and clears their elements.
	void CommitReverb(uint32_t writeSample);
	// Mixes the window down through the trial reverb lines into 16-bit samples.
	void ConvertWindow(uint32_t writeSample, uint32_t samples);
	// Executes the tune's due events; true when a loop set its time.
	bool RunEvents(NMSTune_Playing& tune);
	bool ExecuteEvent(NMSTune_Playing& tune, const NMSEvent& event);
	void StartNote(NMSTune_Playing& tune, int voice, bool pitched, int note, int velocity);
	void Loop(NMSTune_Playing& tune);
	// One voice's next value: its phase moved on, the noise clocked on voice 3's wraps.
	float NextWave(NMSTune_Playing& tune, int voice);
	void ClockNoise();

	NUtilVector<NMSTune_Playing> tunes;
	float noteSteps[NOTES];
	float drumClocks[DRUMS];
	float drumLevels[DRUMS];
	uint16_t noiseRegister = 1;
	uint32_t ringSamples;
	CBufferElement* elements;
	int16_t* outputSamples;
	// The sample up to which the committed reverb lines have run.
	uint32_t reverbPosition = 0;
	NUtilVector<NReverbLink*> reverbChain;
};
