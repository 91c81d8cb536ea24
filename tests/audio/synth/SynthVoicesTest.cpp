#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "SynthFixture.h"

// One sample at a time, as the synthesizer advances a tune: events, voices and their ownership.

namespace
{
using namespace SynthTunes;

const uint8_t VOICE_0 = NMSEvent::STATUS_VOICE;
const uint8_t VOICE_1 = NMSEvent::STATUS_VOICE + 1;
const uint8_t TRIANGLE = NMSEvent::STATUS_VOICE + 2;
const uint8_t DRUM = NMSEvent::STATUS_DRUM;
const uint8_t NOISE = NMSEvent::STATUS_NOISE;
const int SECOND = 44100;
const float SAMPLE_SECONDS = 1.0f / 44100.0f;

class SynthVoices : public SynthFixture
{
protected:
	static NMSTune_Playing Playing(const NMSTune& tune, NMSTuneUsage usage = NMS_USAGE_UNSCALED)
	{
		return NMSTune_Playing(tune, gNullStr, usage, false);
	}

	// One voice's value in each of the next samples, each rendered into a fresh element.
	std::vector<float> Values(NMSTune_Playing& tune, int voice, int samples)
	{
		std::vector<float> values;
		for (int i = 0; i < samples; ++i)
		{
			CBufferElement element;
			synth->GetNMSBufferValueForTune(tune, element, 0);
			values.push_back(element.value[voice]);
		}
		return values;
	}

	// How often the noise register moved on in the next samples.
	int NoiseClocks(NMSTune_Playing& tune, int samples, std::vector<float>* values = nullptr)
	{
		int clocks = 0;
		for (int i = 0; i < samples; ++i)
		{
			uint16_t const before = synth->GetNoiseRegister();
			CBufferElement element;
			synth->GetNMSBufferValueForTune(tune, element, 0);
			clocks += synth->GetNoiseRegister() != before ? 1 : 0;
			if (values)
				values->push_back(element.value[3]);
		}
		return clocks;
	}
};

// Where a pulse at duty 2 starts a new cycle: the samples where it falls from high to low.
std::vector<size_t> CycleStarts(const std::vector<float>& values)
{
	std::vector<size_t> starts;
	for (size_t i = 1; i < values.size(); ++i)
	{
		if (values[i] < 0.0f && values[i - 1] > 0.0f)
			starts.push_back(i);
	}
	return starts;
}

TEST_F(SynthVoices, PulseIsLowForItsDutyThenHighAtTheLevelOfVelocityAndVolume)
{
	struct Case
	{
		uint32_t duty;
		int velocity;
		uint32_t volume;
		// A4 moves 0.0099773 of a cycle a sample: the samples of the first cycle below each
		// threshold (0.125, 0.25, 0.5, 0.75, 0.5) and above it, of 100.
		int low;
		float level;
	};
	const Case cases[] = {
	    {0, 127, 15, 12, 0.12f}, {1, 127, 15, 25, 0.12f}, {2, 127, 15, 50, 0.12f},
	    {3, 127, 15, 75, 0.12f}, {7, 127, 15, 50, 0.12f}, {2, 64, 5, 50, 0.12f * 64.0f / 127.0f / 3.0f},
	    {2, 0, 15, 50, 0.0f},    {2, 127, 0, 50, 0.0f},
	};
	for (const Case& c : cases)
	{
		NMSTune tune = Tune({Note(0.0f, VOICE_1, 69, c.velocity)});
		tune.duty[1] = c.duty;
		tune.volume[1] = c.volume;
		NMSTune_Playing playing = Playing(tune);
		std::vector<float> const values = Values(playing, 1, 101);
		for (int i = 0; i < 100; ++i)
			ASSERT_FLOAT_EQ(values[i], i < c.low ? -c.level : c.level)
			    << "duty " << c.duty << " sample " << i;
		EXPECT_FLOAT_EQ(values[100], -c.level) << "duty " << c.duty << ": the second cycle";
	}
}

TEST_F(SynthVoices, NotesAndBendsKeepTheirPitch)
{
	struct Case
	{
		uint8_t status;
		int note;
		uint8_t bend;
		double hertz;
	};
	const Case cases[] = {
	    {VOICE_0, 69, 0, 440.0},
	    {VOICE_0, 57, 0, 220.0},
	    {VOICE_0, 81, 0, 880.0},
	    {VOICE_1, 60, 0, 261.626},
	    {VOICE_0, 127, 0, 12543.85},
	    // The pitched bit means nothing on voices 0 to 2.
	    {VOICE_0 | 0x40, 69, 0, 440.0},
	    {VOICE_1 | 0x40, 57, 0, 220.0},
	    // A bend byte counts 32nds of a semitone from 192: up one, down two, up 63/32.
	    {VOICE_0, 69, Bend(32), 466.164},
	    {VOICE_0, 69, Bend(-64), 391.995},
	    {VOICE_1, 69, Bend(63), 492.993},
	    {VOICE_0, 69, Bend(0), 440.0},
	};
	for (const Case& c : cases)
	{
		NMSTune_Playing playing = Playing(Tune({Note(0.0f, c.status, c.note, 127, c.bend)}));
		int const voice = (c.status & 0x0F);
		double const cycles = (double)CycleStarts(Values(playing, voice, SECOND)).size();
		EXPECT_NEAR(cycles, c.hertz, 1.0) << "note " << c.note << " bend " << (int)c.bend;
	}
	// One cycle of A4 every 100.227 samples.
	NMSTune_Playing a4 = Playing(LonePulse());
	std::vector<size_t> const starts = CycleStarts(Values(a4, 0, SECOND));
	ASSERT_GT(starts.size(), 400u);
	EXPECT_NEAR((double)(starts[400] - starts[0]) / 400.0, 100.227, 0.003);
	EXPECT_EQ(starts[0], 100u);
}

TEST_F(SynthVoices, TriangleStepsThroughSixteenLevelsWithoutTheVoiceVolume)
{
	for (int velocity : {127, 64})
	{
		NMSTune tune = Tune({Note(0.0f, TRIANGLE, 69, velocity)});
		tune.volume[2] = 3;
		NMSTune_Playing playing = Playing(tune);
		std::vector<float> const values = Values(playing, 2, 100);
		std::set<float> levels;
		for (int k = 0; k < 16; ++k)
			levels.insert(((float)k * 0.0625f - 0.46875f) * ((float)velocity / 127.0f) * 0.8f);
		EXPECT_EQ(std::set<float>(values.begin(), values.end()), levels) << velocity;
		// From the top at the start of the cycle down to the bottom at its middle and back.
		EXPECT_FLOAT_EQ(values.front(), 0.375f * (float)velocity / 127.0f);
		EXPECT_FLOAT_EQ(values[50], -0.375f * (float)velocity / 127.0f);
		EXPECT_FLOAT_EQ(values.back(), 0.375f * (float)velocity / 127.0f);
	}
}

TEST_F(SynthVoices, DrumsClockTheNoiseAtTheirRateAndLevel)
{
	struct Case
	{
		uint8_t status;
		int note;
		int velocity;
		uint32_t volume;
		int clocksPerSecond;
		// Of the noise's ±0.2, before the voice level 0.8.
		float amplitude;
	};
	const Case cases[] = {
	    {DRUM, 35, 127, 15, 1760, 0.5f},
	    {DRUM, 36, 127, 15, 1760, 0.5f},
	    {DRUM, 37, 127, 15, 28160, 1.0f},
	    {DRUM, 38, 127, 15, 10560, 0.8f},
	    {DRUM, 40, 127, 15, 10560, 0.8f},
	    {DRUM, 42, 127, 15, 28160, 1.0f},
	    {DRUM, 81, 127, 15, 28160, 1.0f},
	    {DRUM, 36, 100, 10, 1760, 100.0f * 0.5f / 127.0f * 10.0f / 15.0f},
	    // Pitched noise takes the note's frequency and the voice volume.
	    {NOISE, 69, 127, 15, 440, 1.0f},
	    {NOISE, 81, 127, 6, 880, 6.0f / 15.0f},
	    // Outside the drum keys the voice is silent and the noise stands still.
	    {DRUM, 34, 127, 15, 0, 0.0f},
	    {DRUM, 82, 127, 15, 0, 0.0f},
	    {DRUM, 0, 127, 15, 0, 0.0f},
	    {DRUM, 127, 127, 15, 0, 0.0f},
	};
	for (const Case& c : cases)
	{
		NMSTune tune = Tune({Note(0.0f, c.status, c.note, c.velocity)});
		tune.volume[3] = c.volume;
		NMSTune_Playing playing = Playing(tune);
		std::vector<float> values;
		int const clocks = NoiseClocks(playing, SECOND, &values);
		EXPECT_NEAR(clocks, c.clocksPerSecond, 1) << "note " << c.note;
		float const level = 0.2f * c.amplitude * 0.8f;
		for (size_t i = 0; i < values.size(); ++i)
			ASSERT_FLOAT_EQ(std::fabs(values[i]), level) << "note " << c.note << " sample " << i;
	}
}

TEST_F(SynthVoices, NoiseRunsThroughItsFifteenBitSequence)
{
	NMSTune_Playing playing = Playing(Tune({Note(0.0f, DRUM, 42, 127)}));
	std::vector<float> values;
	NoiseClocks(playing, 200, &values);
	// The register starts at 1; each clock shifts it right and feeds bit 0 xor bit 1 into bit 14,
	// whose state is the voice's sign.
	uint16_t r = 1;
	std::vector<bool> expected;
	float phase = 0.0f;
	float const step = 28160.0f / 44100.0f;
	for (int i = 0; i < 200; ++i)
	{
		phase += step;
		if (phase >= 1.0f)
		{
			phase -= 1.0f;
			r = (uint16_t)((((r ^ (r >> 1)) & 1) << 14) | (r >> 1));
		}
		expected.push_back((r & 0x4000) != 0);
	}
	for (int i = 0; i < 200; ++i)
		ASSERT_EQ(values[i] > 0.0f, expected[i]) << i;
	// The sequence repeats only after 32767 clocks.
	NMSTune_Playing fast = Playing(Tune({Note(0.0f, DRUM, 42, 127)}));
	std::set<uint16_t> seen;
	for (int i = 0; i < 60000; ++i)
	{
		CBufferElement element;
		synth->GetNMSBufferValueForTune(fast, element, 0);
		seen.insert(synth->GetNoiseRegister());
	}
	EXPECT_EQ(seen.size(), 32767u);
	EXPECT_EQ(seen.count(0), 0u);
}

TEST_F(SynthVoices, ADrumOutsideTheKeysSilencesTheVoiceUntilTheNextNote)
{
	NMSTune_Playing playing =
	    Playing(Tune({Note(0.0f, DRUM, 36, 127), Note(0.25f, DRUM, 20, 127), Note(0.5f, DRUM, 38, 127)}));
	// Quarter seconds, less a few samples either side of each change.
	int const margin = 8;
	int const quarter = SECOND / 4 - 2 * margin;
	Values(playing, 3, margin);
	EXPECT_NEAR(NoiseClocks(playing, quarter), 1760.0 * quarter / SECOND, 1.0);
	Values(playing, 3, 2 * margin);
	std::vector<float> silent;
	EXPECT_EQ(NoiseClocks(playing, quarter, &silent), 0);
	EXPECT_EQ(std::set<float>(silent.begin(), silent.end()), std::set<float>{0.0f});
	Values(playing, 3, 2 * margin);
	EXPECT_NEAR(NoiseClocks(playing, quarter), 10560.0 * quarter / SECOND, 1.0);
}

TEST_F(SynthVoices, EventsWithoutAValidPartOrAVoiceChangeNothing)
{
	NMSEvent const start = Note(0.0f, VOICE_0, 69, 127);
	// Time is a float sum of single samples.
	float time = 0.0f;
	for (int i = 0; i < 2000; ++i)
		time += SAMPLE_SECONDS;
	NMSTune_Playing plain = Playing(Tune({start}));
	std::vector<float> const heard = Values(plain, 0, 2000);
	struct Case
	{
		const char* what;
		NMSEvent event;
	};
	NMSEvent noteOnly = Note(0.01f, VOICE_0, 76, 100);
	noteOnly.velocity = 100;
	NMSEvent velocityOnly = Note(0.01f, VOICE_0, 76, 100);
	velocityOnly.note = 76;
	NMSEvent bendInvalid = Note(0.01f, VOICE_0, -1, -1, 0x7F);
	const Case cases[] = {
	    {"velocity without bit 7", noteOnly},
	    {"note without bit 7", velocityOnly},
	    {"bend without bit 7", bendInvalid},
	    {"control without bit 7", Note(0.01f, VOICE_0, -1, -1, 0, 0x7F)},
	    {"status 0x84", Note(0.01f, 0x84, 76, 100, Bend(32), NMSEvent::CONTROL_END)},
	    {"status 0xBF", Note(0.01f, 0xBF, 76, 100, Bend(32), NMSEvent::CONTROL_LOOP)},
	    {"status 0x00", Note(0.01f, 0x00, 76, 100, Bend(32), NMSEvent::CONTROL_END)},
	    {"status 0x7F", Note(0.01f, 0x7F, 76, 100, Bend(32), NMSEvent::CONTROL_END)},
	};
	for (const Case& c : cases)
	{
		NMSTune_Playing playing = Playing(Tune({start, c.event}));
		EXPECT_EQ(Values(playing, 0, 2000), heard) << c.what;
		EXPECT_FALSE(playing.finished) << c.what;
		EXPECT_EQ(playing.nextEvent, 2) << c.what;
		EXPECT_EQ(playing.time, time) << c.what;
	}
}

TEST_F(SynthVoices, ALoopJumpsToItsEventAtThatEventsTimePlusOneSample)
{
	struct Case
	{
		uint8_t control;
		int32_t loopEvent;
		int32_t next;
		float time;
	};
	const Case cases[] = {
	    {NMSEvent::CONTROL_LOOP, 2, 2, 0.5f + SAMPLE_SECONDS},
	    {0xFF, 2, 2, 0.5f + SAMPLE_SECONDS},
	    {NMSEvent::CONTROL_LOOP, -1, 0, SAMPLE_SECONDS},
	    // A loop event outside the events counts as the start.
	    {NMSEvent::CONTROL_LOOP, 4, 0, SAMPLE_SECONDS},
	    {NMSEvent::CONTROL_LOOP, -7, 0, SAMPLE_SECONDS},
	    // A loop onto itself holds the tune at that event.
	    {NMSEvent::CONTROL_LOOP, 3, 3, 0.75f + SAMPLE_SECONDS},
	};
	for (const Case& c : cases)
	{
		NMSTune tune = Tune({Note(0.0f, VOICE_0, 57, 127), Note(0.25f, VOICE_0, 60, 127),
		                     Note(0.5f, VOICE_0, 64, 127), Note(0.75f, VOICE_0, -1, -1, 0, c.control)});
		tune.loopEvent = c.loopEvent;
		NMSTune_Playing playing = Playing(tune);
		// The loop event is due.
		playing.nextEvent = 3;
		playing.time = 0.8f;
		Values(playing, 0, 1);
		EXPECT_EQ(playing.nextEvent, c.next) << "loop " << c.loopEvent;
		EXPECT_EQ(playing.time, c.time) << "loop " << c.loopEvent;
		EXPECT_FALSE(playing.finished);
		// The next sample runs the event jumped to, at its time.
		Values(playing, 0, 1);
		bool const held = c.next == 3;
		EXPECT_EQ(playing.nextEvent, held ? 3 : c.next + 1) << "loop " << c.loopEvent;
		EXPECT_EQ(playing.time, held ? c.time : c.time + SAMPLE_SECONDS) << "loop " << c.loopEvent;
	}
}

TEST_F(SynthVoices, AnEndEventFinishesTheTuneAndLetsTheEventsOfItsTimeRun)
{
	NMSTune_Playing playing =
	    Playing(Tune({Note(0.0f, VOICE_0, 69, 127), Note(0.25f, VOICE_0, -1, -1, 0, NMSEvent::CONTROL_END),
	                  Note(0.25f, VOICE_0, 81, 127), Note(0.5f, VOICE_0, 57, 127)}));
	Values(playing, 0, SECOND / 4);
	EXPECT_FALSE(playing.finished);
	std::vector<float> const after = Values(playing, 0, SECOND / 8);
	EXPECT_TRUE(playing.finished);
	EXPECT_EQ(playing.nextEvent, 3);
	EXPECT_NEAR((double)CycleStarts(after).size(), 880.0 / 8.0, 1.0);
}

TEST_F(SynthVoices, MaskedTakenAndOwnedVoicesAreLeftAsTheyWere)
{
	struct Case
	{
		const char* what;
		bool exclusiveChannels;
		uint8_t mask;
		uint8_t taken;
		int32_t priority;
		uint8_t owner;
		bool rendered;
		// The element's voice 0 after the sample, starting from 0.5.
		float value;
		uint8_t ownerAfter;
	};
	const Case cases[] = {
	    {"adds", false, 0x0F, 0, 1, 255, true, 0.5f - 0.12f, 255},
	    {"masked", false, 0x0E, 0, 1, 255, false, 0.5f, 255},
	    {"taken", false, 0x0F, 0x01, 1, 255, false, 0.5f, 255},
	    {"taken other voice", false, 0x0F, 0x02, 1, 255, true, 0.5f - 0.12f, 255},
	    {"owned by a higher tune", false, 0x0F, 0, 1, 7, false, 0.5f, 7},
	    {"exclusive, no owner", true, 0x0F, 0, 1, 255, true, -0.12f, 1},
	    {"exclusive, owner lower", true, 0x0F, 0, 5, 4, true, -0.12f, 5},
	    {"exclusive, owner equal", true, 0x0F, 0, 5, 5, false, 0.5f, 5},
	    {"exclusive, owner higher", true, 0x0F, 0, 5, 6, false, 0.5f, 6},
	    {"exclusive, masked", true, 0x0E, 0, 5, 255, false, 0.5f, 255},
	    // Priorities beyond the owner byte: 255 and above never read as no owner, negative as 0.
	    {"exclusive, priority 300", true, 0x0F, 0, 300, 255, true, -0.12f, 254},
	    {"exclusive, priority 300 over 254", true, 0x0F, 0, 300, 254, false, 0.5f, 254},
	    {"exclusive, priority 255", true, 0x0F, 0, 255, 255, true, -0.12f, 254},
	    {"exclusive, priority -5", true, 0x0F, 0, -5, 255, true, -0.12f, 0},
	    {"exclusive, priority -5 over 0", true, 0x0F, 0, -5, 0, false, 0.5f, 0},
	};
	for (const Case& c : cases)
	{
		Mgr()->SetMultiSynthExclusiveChannels(c.exclusiveChannels);
		NMSTune_Playing playing = Playing(LonePulse(c.priority));
		playing.voiceMask = c.mask;
		CBufferElement element;
		element.value[0] = 0.5f;
		element.owner[0] = c.owner;
		synth->GetNMSBufferValueForTune(playing, element, c.taken);
		EXPECT_FLOAT_EQ(element.value[0], c.value) << c.what;
		EXPECT_EQ(element.owner[0], c.ownerAfter) << c.what;
		// A voice left alone keeps its place in its cycle.
		EXPECT_EQ(playing.phase[0] != 0.0f, c.rendered) << c.what;
		EXPECT_EQ(playing.nextEvent, 1) << c.what;
	}
}

TEST_F(SynthVoices, UsageScalesByTheMusicOrTheEffectVolume)
{
	Mgr()->SetMusicVolume(0.25f);
	Mgr()->SetSoundVolume(0.5f);
	struct Case
	{
		uint32_t usage;
		float scale;
	};
	const Case cases[] = {{0, 1.0f}, {1, 0.25f}, {2, 0.5f}, {3, 1.0f}, {0xFFFFFFFF, 1.0f}};
	for (const Case& c : cases)
	{
		NMSTune_Playing playing = Playing(LonePulse(), (NMSTuneUsage)c.usage);
		EXPECT_FLOAT_EQ(Values(playing, 0, 1)[0], -0.12f * c.scale) << c.usage;
	}
}
} // namespace
