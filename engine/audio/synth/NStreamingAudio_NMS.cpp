/*
 * Plays tunes by rendering their voices into a ring of elements, then summing those through the
 * reverb into 16-bit samples. An update with a window to refill keeps a fixed order: drop finished
 * tunes, commit and clear the samples passed since the last one, reset the trial reverb, render,
 * convert, write. Elements stay until committed, so later updates can mix them again. Each tune
 * has its own write position, time and phases, while the noise register is shared by all tunes.
 */
#include "NStreamingAudio_NMS.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "NAudioMgr.h"
#include "NLogger.h"
#include "NMSTune.h"
#include "NMutexLock.h"
#include "NReverbChain.h"
#include "NReverbLink.h"
#include "NSoundAsset.h"
#include "PlayingTunes.h"

namespace
{
const int TRIANGLE_VOICE = 2;
const int NOISE_VOICE = 3;
// Status bit of voice 3's pitched noise; it means nothing on the other voices.
const uint8_t STATUS_PITCHED = NMSEvent::STATUS_NOISE ^ NMSEvent::STATUS_DRUM;
const int NOTE_A4 = 69;
const double SEMITONE = 1.0594630943592953;
// The bend's base, as a float: its power is taken in double.
const float BEND_SEMITONE = 1.0594631f;
// Byte 192 means no bend; a step is 1/32 semitone, so valid bytes run from 128, two semitones
// down, to 255, 63/32 up.
const int BEND_CENTRE = 192;
const float BEND_STEP = 0.03125f;
const float MAX_VELOCITY = 127.0f;
const float MAX_VOLUME = (float)NMSTune::MAX_VOLUME;
const float VOICE_LEVEL = 0.8f;
const float PULSE_LEVEL = 0.15f;
const float NOISE_LEVEL = 0.2f;
const uint16_t NOISE_OUTPUT_BIT = 0x4000;
const float TRIANGLE_STEPS = 16.0f;
const float TRIANGLE_TOP = 15.999f;
const float TRIANGLE_LEVEL = 0.46875f;
const float TRIANGLE_STEP = 0.0625f;
// The highest owner byte a tune can hold: 255 marks a voice no tune owns.
const int32_t HIGHEST_OWNER = CBufferElement::NO_OWNER - 1;

// The owner byte of a priority: negative ones act as 0, and 255 or more never read as no owner.
uint8_t OwnerRank(int32_t priority)
{
	return (uint8_t)(priority < 0 ? 0 : priority > HIGHEST_OWNER ? HIGHEST_OWNER : priority);
}

float PulseThreshold(uint32_t duty)
{
	switch (duty)
	{
	case 0:
		return 0.125f;
	case 1:
		return 0.25f;
	case 3:
		return 0.75f;
	default:
		return 0.5f;
	}
}

float UsageScale(NMSTuneUsage usage)
{
	switch (usage)
	{
	case NMS_USAGE_MUSIC:
		return NAudioMgr::GetInstance()->GetMusicVolume();
	case NMS_USAGE_EFFECT:
		return NAudioMgr::GetInstance()->GetSoundVolume();
	default:
		return 1.0f;
	}
}

// Silence, x = 0, gives -1.
int16_t ToSample(float sum)
{
	float const level = (sum + 1.0f) * 0.5f * 65535.0f;
	// The negated test also catches NaN, which must not reach the integer cast. A sum of 0.5 goes
	// on to give 49151 - 32768 = 16383.
	if (!(level > 0.0f))
		return -32768;
	if (level >= 65535.0f)
		return 32767;
	return (int16_t)((int32_t)level - 32768);
}
} // namespace

NStreamingAudio_NMS::NStreamingAudio_NMS(uint32_t ringSamples)
    : ringSamples(ringSamples), elements(new CBufferElement[ringSamples]),
      outputSamples(new int16_t[ringSamples]())
{
	// Kept at its largest: shrinking would copy every tune's events on the music thread.
	tunes.noShrink = true;
	BuildTables();
	PlayTune(NMSTune(), gNullStr, NMS_USAGE_UNSCALED, false);
}

NStreamingAudio_NMS::~NStreamingAudio_NMS()
{
	DeinitReverbChain();
	delete[] outputSamples;
	delete[] elements;
}

NStreamingAudio_NMS* NStreamingAudio_NMS::Load()
{
	NAudioInterface* const sound =
	    NAudioMgr::GetInstance()->LoadSound(nullptr, NHashedString(SOUND_NAME), gNullStr, true);
	return dynamic_cast<NStreamingAudio_NMS*>(sound);
}

void NStreamingAudio_NMS::BuildTables()
{
	// Steps are wave cycles per sample: note 69 gives 440 / 44100, about 0.00998, and note 81
	// twice that.
	for (int n = 0; n < NOTES; ++n)
		noteSteps[n] = (float)(std::pow(SEMITONE, n - NOTE_A4) * 440.0 / SAMPLE_RATE);
	for (int i = 0; i < DRUMS; ++i)
	{
		int const note = FIRST_DRUM + i;
		bool const kick = note == 35 || note == 36;
		bool const snare = note == 38 || note == 40;
		drumClocks[i] = kick ? 1760.0f : snare ? 10560.0f : 28160.0f;
		drumLevels[i] = kick ? 0.5f : snare ? 0.8f : 1.0f;
	}
}

void NStreamingAudio_NMS::GetTunesPlaying(NUtilVector<NMSTune_Playing>& playing)
{
	NMutexLock lock(hStreamingAssetMutex);
	playing.clear();
	for (const NMSTune_Playing& tune : tunes)
		playing.push(tune);
}

void NStreamingAudio_NMS::PlayTune(const NMSTune& tune, NHashedString name, const NMSTuneUsage& usage,
                                   bool exclusive)
{
	if (!tune.IsLoaded())
	{
		const char* const text = name.getString();
		char line[300];
		snprintf(line, sizeof(line), "NStreamingAudio_NMS: tune \"%s\" was not loaded, not played",
		         text ? text : "");
		NLogger::Log(line);
		return;
	}
	NMutexLock lock(hStreamingAssetMutex);
	// Checked under the same lock as the insertion, so two threads cannot both add one name.
	// IsTunePlaying locks again, which needs a mutex its holder may re-enter.
	if (name != gNullStr && IsTunePlaying(name))
		return;
	// The slot past the end may hold a tune that finished, whose storage the new one takes over.
	tunes.setSize(tunes.count + 1);
	tunes[tunes.count - 1].Start(tune, name, usage, exclusive);
	// TakenVoices reads precedence from list position, so the new tune must be sorted in before
	// the lock is released.
	SortTunes();
}

void NStreamingAudio_NMS::ClearTunes()
{
	NMutexLock lock(hStreamingAssetMutex);
	tunes.clear();
	PlayTune(NMSTune(), gNullStr, NMS_USAGE_UNSCALED, false);
}

bool NStreamingAudio_NMS::IsTunePlaying(NHashedString name)
{
	NMutexLock lock(hStreamingAssetMutex);
	for (const NMSTune_Playing& tune : tunes)
	{
		if (tune.name == name)
			return true;
	}
	return false;
}

void NStreamingAudio_NMS::StopTune(NHashedString name)
{
	NMutexLock lock(hStreamingAssetMutex);
	for (unsigned int i = 0; i < tunes.count;)
	{
		if (tunes[i].name == name)
			tunes.erase(i);
		else
			++i;
	}
}

void NStreamingAudio_NMS::SortTunes()
{
	PlayingTunes::SortByPriority(tunes);
}

void NStreamingAudio_NMS::MsT_UpdateStream()
{
	NStreamingAudio::MsT_UpdateStream();
	NMutexLock lock(hStreamingAssetMutex);
	uint32_t play = 0;
	uint32_t write = 0;
	uint32_t amount = 0;
	if (!MsT_RefillWindow(play, write, amount))
		return;
	PlayingTunes::RemoveFinished(tunes);
	// Clears the passed elements before rendering can add to them again, and moves the committed
	// lines on before Cycle copies them to the trial ones.
	CommitReverb(write / 2);
	NReverbChain::Cycle(reverbChain);
	FillNMSBuffer(play, write, amount);
	ConvertWindow(write / 2, amount / 2);
	reverbPosition = write / 2;
	MsT_WriteWindow(outputSamples, write, amount);
}

void NStreamingAudio_NMS::CommitReverb(uint32_t writeSample)
{
	// In a ring of 1000, going from 900 to 100 covers 900 to 999, then 0 to 99; equal positions do
	// nothing. The mixed sum is dropped, as the pass is needed for the state it leaves in the
	// delay lines.
	for (uint32_t i = reverbPosition; i != writeSample; i = NextSample(i))
	{
		float sum = Bounce(elements[i]);
		NReverbChain::Mix(reverbChain, sum, REVERB_RING_COMMITTED);
		elements[i].Clear();
	}
}

void NStreamingAudio_NMS::ConvertWindow(uint32_t writeSample, uint32_t samples)
{
	uint32_t i = writeSample;
	for (uint32_t done = 0; done < samples; ++done, i = NextSample(i))
	{
		float sum = Bounce(elements[i]);
		NReverbChain::Mix(reverbChain, sum, REVERB_RING_TRIAL);
		outputSamples[i] = ToSample(sum);
	}
}

uint32_t NStreamingAudio_NMS::WriteDelayBytes() const
{
	float const delay = NAudioMgr::GetInstance()->GetStreamWriteDelay();
	float const bytes = (float)(GetAsset()->BytesPerSecond() / 2) * delay;
	uint32_t const most = ringSamples * 2 - 2;
	// The range tests come before the cast, as an out-of-range float has no defined integer value.
	// Clearing the low bit keeps whole samples: 4411 becomes 4410.
	uint32_t const within = !(bytes > 0.0f) ? 0 : bytes >= (float)most ? most : (uint32_t)bytes;
	return within & ~1u;
}

uint8_t NStreamingAudio_NMS::TakenVoices(unsigned int index, bool exclusiveChannels) const
{
	uint8_t taken = 0;
	for (unsigned int later = index + 1; later < tunes.count; ++later)
	{
		// The list ascends, so later tunes rank equal or higher. Against a later exclusive tune
		// with mask 0101, a tune of mask 1111 keeps voices 1 and 3.
		if (exclusiveChannels || tunes[later].exclusive)
			taken |= tunes[later].voiceMask;
	}
	return taken;
}

void NStreamingAudio_NMS::FillNMSBuffer(uint32_t play, uint32_t write, uint32_t amount)
{
	uint32_t const ringBytes = ringSamples * 2;
	bool const exclusiveChannels = NAudioMgr::GetInstance()->GetMultiSynthExclusiveChannels();
	uint32_t const endSample = (write + amount) % ringBytes / 2;
	uint32_t const playSample = play / 2;
	for (unsigned int j = 0; j < tunes.count; ++j)
	{
		NMSTune_Playing& tune = tunes[j];
		uint8_t const taken = TakenVoices(j, exclusiveChannels);
		if (tune.writePosition < 0)
			tune.writePosition = (int32_t)((write + WriteDelayBytes()) % ringBytes);
		uint32_t sample = (uint32_t)tune.writePosition / 2;
		// A start delayed past the window's end would run on round the ring to reach that end, so
		// the play position stops the loop too.
		for (; sample != endSample && sample != playSample; sample = NextSample(sample))
			GetNMSBufferValueForTune(tune, elements[sample], taken);
		tune.writePosition = (int32_t)(sample * 2);
	}
}

void NStreamingAudio_NMS::GetNMSBufferValueForTune(NMSTune_Playing& tune, CBufferElement& element,
                                                   uint8_t taken)
{
	// A loop has already set the time one sample past its target, so adding another would skip
	// ahead.
	if (!RunEvents(tune))
		tune.time += NSynthAsset::SAMPLE_SECONDS;
	bool const exclusiveChannels = NAudioMgr::GetInstance()->GetMultiSynthExclusiveChannels();
	float const scale = UsageScale(tune.usage);
	uint8_t const rank = OwnerRank(tune.priority);
	uint8_t const voices = tune.voiceMask & ~taken;
	for (int v = 0; v < NMSTune::VOICES; ++v)
	{
		// Ownership outlasts the update that set it: where rank 10 has rendered ahead, a tune of
		// rank 10 is skipped and one of rank 11 replaces the value. A skipped voice does not reach
		// NextWave, so its phase stands still.
		uint8_t const owner = element.owner[v];
		if (!(voices >> v & 1) || (owner != CBufferElement::NO_OWNER && owner >= rank))
			continue;
		// At full velocity and volume and scale 1, each pulse reaches 0.12, the triangle 0.375 and
		// the noise 0.16, so one tune peaks at 0.775, inside ToSample's range of -1 to 1.
		float const out = NextWave(tune, v) * tune.amplitude[v] * VOICE_LEVEL * scale;
		if (exclusiveChannels)
		{
			element.value[v] = out;
			element.owner[v] = rank;
		}
		else
		{
			element.value[v] += out;
		}
	}
}

bool NStreamingAudio_NMS::RunEvents(NMSTune_Playing& tune)
{
	while (tune.nextEvent < (int32_t)tune.events.count && tune.events[tune.nextEvent].time <= tune.time)
	{
		const NMSEvent& event = tune.events[tune.nextEvent++];
		// At most one loop runs per sample, so a loop whose events share a single time cannot spin
		// here forever.
		if (ExecuteEvent(tune, event))
			return true;
	}
	return false;
}

bool NStreamingAudio_NMS::ExecuteEvent(NMSTune_Playing& tune, const NMSEvent& event)
{
	// Status 0xC3 loses bit 0x40 and becomes 0x83, voice 3; 0x82 is voice 2.
	int const voice = (event.status & ~STATUS_PITCHED) - NMSEvent::STATUS_VOICE;
	// An event naming no voice is skipped whole.
	if (voice < 0 || voice >= NMSTune::VOICES)
		return false;
	if (event.bend & NMSEvent::VALID)
	{
		tune.bend[voice] = (float)(event.bend - BEND_CENTRE) * BEND_STEP;
		// Worked out once per bend event, so NextWave need not take a power for each sample. Byte
		// 224 gives 1 semitone, a factor of about 1.0595, which later notes keep until another
		// bend.
		tune.bendFactor[voice] = std::pow((double)BEND_SEMITONE, (double)tune.bend[voice]);
	}
	if ((event.note & NMSEvent::VALID) && (event.velocity & NMSEvent::VALID))
		StartNote(tune, voice, (event.status & STATUS_PITCHED) != 0, event.note - NMSEvent::VALID,
		          event.velocity - NMSEvent::VALID);
	if (!(event.control & NMSEvent::VALID))
		return false;
	if (event.control == NMSEvent::CONTROL_END)
	{
		// Just marks the tune: its voices sound on through the rest of this window, and a later
		// update removes it before rendering.
		tune.finished = true;
		return false;
	}
	Loop(tune);
	return true;
}

void NStreamingAudio_NMS::StartNote(NMSTune_Playing& tune, int voice, bool pitched, int note, int velocity)
{
	float const volume = (float)tune.volume[voice];
	if (voice == NOISE_VOICE && !pitched)
	{
		int const drum = note - FIRST_DRUM;
		// Outside the drum keys the voice falls silent until its next note.
		bool const known = drum >= 0 && drum < DRUMS;
		tune.step[voice] = known ? drumClocks[drum] / (float)SAMPLE_RATE : 0.0f;
		tune.amplitude[voice] =
		    known ? (float)velocity * drumLevels[drum] / MAX_VELOCITY * volume / MAX_VOLUME : 0.0f;
		return;
	}
	// The note is a byte less 128, at most 127, so it stays inside the 144 entries. The phase is
	// not reset, so the wave goes on from where it was.
	tune.step[voice] = noteSteps[note];
	// The triangle has no volume of its own.
	float const level = (float)velocity / MAX_VELOCITY;
	tune.amplitude[voice] = voice == TRIANGLE_VOICE ? level : level * volume / MAX_VOLUME;
}

void NStreamingAudio_NMS::Loop(NMSTune_Playing& tune)
{
	// A loop event outside the events counts as the start.
	bool const inside = tune.loopEvent >= 0 && tune.loopEvent < (int32_t)tune.events.count;
	tune.nextEvent = inside ? tune.loopEvent : 0;
	// RunEvents returns right after this, so the target event itself runs on the next sample.
	tune.time = (inside ? tune.events[tune.loopEvent].time : 0.0f) + NSynthAsset::SAMPLE_SECONDS;
}

float NStreamingAudio_NMS::NextWave(NMSTune_Playing& tune, int voice)
{
	float& phase = tune.phase[voice];
	phase = (float)(phase + tune.step[voice] * tune.bendFactor[voice]);
	while (phase >= 1.0f)
	{
		phase -= 1.0f;
		if (voice == NOISE_VOICE)
			ClockNoise();
	}
	if (voice == NOISE_VOICE)
		return (noiseRegister & NOISE_OUTPUT_BIT) ? NOISE_LEVEL : -NOISE_LEVEL;
	if (voice == TRIANGLE_VOICE)
	{
		// Phase 0 gives 16, which the top test folds into step 15; 0.25 gives 8 and a value of
		// 0.03125; 0.5 gives 0 and the lowest level, -0.46875.
		float const t = std::fabs(phase - 0.5f) * 2.0f * TRIANGLE_STEPS;
		return t > TRIANGLE_TOP ? TRIANGLE_LEVEL : (float)(int)t * TRIANGLE_STEP - TRIANGLE_LEVEL;
	}
	return phase < PulseThreshold(tune.duty[voice]) ? -PULSE_LEVEL : PULSE_LEVEL;
}

void NStreamingAudio_NMS::ClockNoise()
{
	// Shifts right and feeds bit 0 XOR bit 1 into bit 14: 1 becomes 0x4000, then 0x2000. A nonzero
	// register cannot reach 0, a state it could not leave.
	noiseRegister = (uint16_t)((((noiseRegister ^ (noiseRegister >> 1)) & 1) << 14) | (noiseRegister >> 1));
}

float NStreamingAudio_NMS::Bounce(const CBufferElement& element)
{
	return element.value[0] + element.value[1] + element.value[2] + element.value[3];
}

void NStreamingAudio_NMS::MsT_PassMsg(uint32_t message)
{
	NReverbSettings settings;
	// Build deletes the old links, so each accepted word cuts off the current echoes; one with wet
	// 0 turns the reverb off.
	if (NReverbSettings::FromWord(message, settings))
		InitReverbChain(settings);
}

void NStreamingAudio_NMS::MsT_InitialBufferFill(void* destination, uint32_t count)
{
	memset(destination, 0, count);
}

void NStreamingAudio_NMS::InitReverbChain(const NReverbSettings& settings)
{
	NReverbChain::Build(reverbChain, settings);
}

void NStreamingAudio_NMS::DeinitReverbChain()
{
	NReverbChain::Delete(reverbChain);
}
