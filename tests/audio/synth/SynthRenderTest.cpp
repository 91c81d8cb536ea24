#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "MixerOutput.h"
#include "NStreamingAudioMgr.h"
#include "SynthFixture.h"

// Whole passes of the synthesizer heard through the offline device, sample by sample.

namespace
{
using namespace SynthTunes;

const uint8_t VOICE_0 = NMSEvent::STATUS_VOICE;
const uint8_t VOICE_1 = NMSEvent::STATUS_VOICE + 1;

class SynthRender : public SynthFixture
{
protected:
	// The samples from begin up to end hold only the given values.
	static void ExpectOnly(const std::vector<int>& heard, size_t begin, size_t end, std::set<int> values)
	{
		ASSERT_LE(end, heard.size());
		for (size_t i = begin; i < end; ++i)
			ASSERT_TRUE(values.count(heard[i])) << "sample " << i << " is " << heard[i];
	}

	// Where a pulse starts each new cycle between begin and end: the samples where it falls.
	static std::vector<size_t> CycleStarts(const std::vector<int>& heard, size_t begin, size_t end)
	{
		std::vector<size_t> starts;
		for (size_t i = begin + 1; i < end; ++i)
		{
			if (heard[i] < heard[i - 1])
				starts.push_back(i);
		}
		return starts;
	}

	// Cycles of a steady pulse are all the same whole number of samples, give or take one.
	static void ExpectSteadyCycles(const std::vector<int>& heard, size_t begin, size_t end, double samples)
	{
		std::vector<size_t> const starts = CycleStarts(heard, begin, end);
		ASSERT_GE(starts.size(), 2u);
		for (size_t i = 1; i < starts.size(); ++i)
		{
			double const length = (double)(starts[i] - starts[i - 1]);
			ASSERT_LE(std::fabs(length - samples), 1.0) << "cycle from " << starts[i - 1];
		}
	}
};

TEST_F(SynthRender, APassWritesOnlyWhenTwiceThePlayedBytesAndTheFreeRingExceedAQuarterRing)
{
	struct Case
	{
		// Two device blocks after the pass that started the ring; then the pass.
		uint32_t firstFrames;
		uint32_t secondFrames;
		// Bytes written, from the write position: 0 when none.
		uint32_t amount;
	};
	const Case cases[] = {
	    // Twice the 5512 bytes played is 11024: not more than a quarter of 44100.
	    {2756, 2756, 0},
	    {2757, 2757, 11028},
	    // The device's block of 33074 bytes leaves 11026 free; one more frame leaves 11022.
	    {5000, 16537, 11026},
	    {5000, 16538, 0},
	    {1024, 1024, 0},
	    {4096, 1024, 16384},
	};
	for (const Case& c : cases)
	{
		Restart();
		Start();
		synth->PlayTune(LonePulse(), gNullStr, NMS_USAGE_UNSCALED, false);
		NStreamingAudioMgr::MsT_RunPass();
		MixerOutput::Mix(c.firstFrames);
		MixerOutput::Mix(c.secondFrames);
		NStreamingAudioMgr::MsT_RunPass();
		uint32_t const write = 2 * (c.firstFrames + c.secondFrames);
		NUtilVector<NMSTune_Playing> tunes;
		synth->GetTunesPlaying(tunes);
		ASSERT_EQ(tunes.count, 2u);
		if (c.amount == 0)
		{
			EXPECT_EQ(tunes[1].writePosition, -1) << c.firstFrames << " + " << c.secondFrames;
			EXPECT_EQ(synth->GetLastFillPosition(), 0u) << c.firstFrames << " + " << c.secondFrames;
			continue;
		}
		// The tune rendered to the window's end, starting 1102 samples after the write position.
		EXPECT_EQ(tunes[1].writePosition, (int32_t)((write + c.amount) % (2 * RING))) << c.firstFrames;
		EXPECT_EQ(synth->GetLastFillPosition(), 2 * c.firstFrames) << c.firstFrames;
		const int16_t* samples = synth->GetOutputSamples();
		uint32_t const w = write / 2;
		EXPECT_EQ(samples[w % RING], SILENCE) << c.firstFrames;
		EXPECT_EQ(samples[(w + DELAY - 1) % RING], SILENCE) << c.firstFrames;
		EXPECT_EQ(samples[(w + DELAY) % RING], PULSE_LOW) << c.firstFrames;
		// What the device plays next is what was rendered.
		std::vector<MixerOutput::Frame> const next = MixerOutput::Mix(DELAY + 1);
		EXPECT_EQ(next[DELAY - 1].left, SILENCE) << c.firstFrames;
		EXPECT_EQ(next[DELAY].left, PULSE_LOW) << c.firstFrames;
	}
}

TEST_F(SynthRender, ALonePulseIsHeardAtItsLevelsFromTheWriteDelayOnAcrossPasses)
{
	Start();
	synth->PlayTune(LonePulse(), NHashedString("Music"), NMS_USAGE_UNSCALED, false);
	std::vector<int> const heard = Render(40);
	uint32_t const start = FIRST_WRITE + DELAY;
	// The ring's first blocks were never written; then the synthesizer's silence.
	ExpectOnly(heard, 0, FIRST_WRITE, {0});
	ExpectOnly(heard, FIRST_WRITE, start, {SILENCE});
	// A4 from phase 0 at duty 2: 50 samples low, 50 high, then low again after 100.227.
	ExpectOnly(heard, start, start + 50, {PULSE_LOW});
	ExpectOnly(heard, start + 50, start + 100, {PULSE_HIGH});
	EXPECT_EQ(heard[start + 100], PULSE_LOW);
	ExpectOnly(heard, start, heard.size(), {PULSE_LOW, PULSE_HIGH});
	// Each sample rendered once, whatever pass rendered it.
	ExpectSteadyCycles(heard, start, heard.size(), 100.227);
	EXPECT_NEAR((double)CycleStarts(heard, start, heard.size()).size(), (heard.size() - start) / 100.227,
	            1.0);
}

TEST_F(SynthRender, TheWriteDelayIsHeldWithinTheRing)
{
	struct Case
	{
		float delay;
		// Where the tune's first sample falls, from the write position.
		int offset;
	};
	const float nan = std::numeric_limits<float>::quiet_NaN();
	const Case cases[] = {
	    {0.05f, 1102},
	    {0.0f, 0},
	    {0.001f, 22},
	    {-1.0f, 0},
	    {nan, 0},
	    // Past this pass's window: rendered up to the play position and heard in later passes.
	    {0.5f, 11025},
	    // A ring or more: the sample before the write position, in the block being played.
	    {1.0f, -1},
	    {1e30f, -1},
	};
	for (const Case& c : cases)
	{
		Restart();
		Mgr()->SetStreamWriteDelay(c.delay);
		Start();
		synth->PlayTune(LonePulse(), gNullStr, NMS_USAGE_UNSCALED, false);
		std::vector<int> const heard = Render(17);
		// The first high sample comes 50 samples after the first.
		size_t const high = FIRST_WRITE + c.offset + 50;
		ExpectOnly(heard, FIRST_WRITE, FIRST_WRITE + c.offset, {SILENCE});
		ExpectOnly(heard, std::max<size_t>(FIRST_WRITE, FIRST_WRITE + c.offset), high, {PULSE_LOW});
		EXPECT_EQ(heard[high], PULSE_HIGH) << c.delay;
	}
}

TEST_F(SynthRender, StopTuneLeavesWhatTheTuneRenderedAheadToBeHeard)
{
	Start();
	synth->PlayTune(LonePulse(), NHashedString("Music"), NMS_USAGE_UNSCALED, false);
	std::vector<int> heard = Render(12);
	synth->StopTune(NHashedString("Music"));
	EXPECT_FALSE(synth->IsTunePlaying(NHashedString("Music")));
	std::vector<int> const after = Render(13);
	heard.insert(heard.end(), after.begin(), after.end());
	// The pass before block 10 rendered up to sample 20480.
	ExpectOnly(heard, FIRST_WRITE + DELAY, 20480, {PULSE_LOW, PULSE_HIGH});
	ExpectSteadyCycles(heard, FIRST_WRITE + DELAY, 20480, 100.227);
	ExpectOnly(heard, 20480, heard.size(), {SILENCE});
}

TEST_F(SynthRender, ExclusiveTunesAndChannelsTakeVoicesFromTunesBeforeThem)
{
	// The music sounds A4 on voice 0 at ±0.12 and on voice 1 at ±0.04; an effect takes voice 0 and
	// rests on it.
	const std::set<int> both = {5242, -5244};
	const std::set<int> voice1Only = {1310, -1312};
	// Voice 0 kept its phase while it was taken: back, it is out of step with voice 1.
	const std::set<int> backOutOfStep = {5242, -5244, 2620, -2622};
	struct Case
	{
		bool exclusive;
		bool exclusiveChannels;
		int32_t effectPriority;
		std::set<int> heard;
	};
	const Case cases[] = {
	    {false, false, 100, both},
	    {true, false, 100, voice1Only},
	    {false, true, 100, voice1Only},
	    {true, true, 100, voice1Only},
	    // Even from below: an exclusive tune claims its voices from the tunes before it in the list.
	    {true, false, -5, both},
	    {false, true, -5, both},
	};
	for (const Case& c : cases)
	{
		Restart();
		Mgr()->SetMultiSynthExclusiveChannels(c.exclusiveChannels);
		Start();
		NMSTune music = Tune({Note(0.0f, VOICE_0, 69, 127), Note(0.0f, VOICE_1, 69, 127)});
		music.volume[1] = 5;
		synth->PlayTune(music, NHashedString("Music"), NMS_USAGE_UNSCALED, false);
		NMSTune const effect = Tune({Note(0.0f, VOICE_0, 81, 0)}, c.effectPriority, 0x01);
		synth->PlayTune(effect, NHashedString("Effect"), NMS_USAGE_UNSCALED, c.exclusive);
		std::vector<int> heard = Render(12);
		ExpectOnly(heard, FIRST_WRITE + DELAY, heard.size(), c.heard);
		// Once the effect is gone, the music's voice 0 comes back after what was rendered ahead.
		synth->StopTune(NHashedString("Effect"));
		std::vector<int> const after = Render(13);
		heard.insert(heard.end(), after.begin(), after.end());
		ExpectOnly(heard, FIRST_WRITE + DELAY, 20480, c.heard);
		ExpectOnly(heard, 20480, heard.size(), c.heard == both ? both : backOutOfStep);
	}
}

TEST_F(SynthRender, AnExclusiveTuneOfEqualPriorityMutesOnlyWhenTheGeneratorPutsItLater)
{
	int muted = 0;
	int heardBoth = 0;
	for (unsigned int seed = 1; seed <= 12; ++seed)
	{
		Restart();
		srand(seed);
		Start();
		NMSTune music = Tune({Note(0.0f, VOICE_0, 69, 127), Note(0.0f, VOICE_1, 69, 127)});
		music.volume[1] = 5;
		synth->PlayTune(music, NHashedString("Music"), NMS_USAGE_UNSCALED, false);
		synth->PlayTune(Tune({Note(0.0f, VOICE_0, 81, 0)}, 1, 0x01), NHashedString("Effect"),
		                NMS_USAGE_UNSCALED, true);
		NUtilVector<NMSTune_Playing> tunes;
		synth->GetTunesPlaying(tunes);
		bool const effectLast = tunes[2].name == NHashedString("Effect");
		std::vector<int> const heard = Render(8);
		ExpectOnly(heard, FIRST_WRITE + DELAY, heard.size(),
		           effectLast ? std::set<int>{1310, -1312} : std::set<int>{5242, -5244});
		(effectLast ? muted : heardBoth) += 1;
	}
	EXPECT_GT(muted, 0);
	EXPECT_GT(heardBoth, 0);
}

TEST_F(SynthRender, WithExclusiveChannelsAHigherTuneOverwritesWhatALowerOneRenderedAhead)
{
	Mgr()->SetMultiSynthExclusiveChannels(true);
	Start();
	synth->PlayTune(LonePulse(), NHashedString("Music"), NMS_USAGE_UNSCALED, false);
	std::vector<int> heard = Render(12);
	// The music has rendered up to sample 20480; the pass before block 15 writes from 15360.
	synth->PlayTune(Tune({Note(0.0f, VOICE_0, 81, 127)}, 100, 0x01), NHashedString("Effect"),
	                NMS_USAGE_UNSCALED, false);
	std::vector<int> const after = Render(13);
	heard.insert(heard.end(), after.begin(), after.end());
	size_t const effectStart = 15360 + DELAY;
	ExpectSteadyCycles(heard, FIRST_WRITE + DELAY, effectStart, 100.227);
	// A5 from phase 0: 25 samples low, then high.
	ExpectOnly(heard, effectStart, effectStart + 25, {PULSE_LOW});
	EXPECT_EQ(heard[effectStart + 25], PULSE_HIGH);
	ExpectSteadyCycles(heard, effectStart, heard.size(), 100.227 / 2);
	ExpectOnly(heard, FIRST_WRITE + DELAY, heard.size(), {PULSE_LOW, PULSE_HIGH});
}

TEST_F(SynthRender, TunesOfPriorityZeroOrBelowAreHeardFromTheRingsFirstLap)
{
	Mgr()->SetMultiSynthExclusiveChannels(true);
	for (int32_t priority : {0, -3})
	{
		Restart();
		Start();
		synth->PlayTune(LonePulse(priority), NHashedString("Low"), NMS_USAGE_UNSCALED, false);
		std::vector<int> const heard = Render(12);
		ExpectOnly(heard, FIRST_WRITE + DELAY, FIRST_WRITE + DELAY + 50, {PULSE_LOW});
		ExpectOnly(heard, FIRST_WRITE + DELAY, heard.size(), {PULSE_LOW, PULSE_HIGH});
	}
}

TEST_F(SynthRender, ReverbEchoesComeBackAtTheLinksDelayAcrossPasses)
{
	// One link of 100 ms (4410 samples), dry 1, wet 0.2, no attenuation.
	synth->PassMsg(100u << 20 | 100u << 12 | 15u << 8 | 3u << 4);
	Start();
	// A4 for 0.05 s, then the voice rests.
	synth->PlayTune(Tune({Note(0.0f, VOICE_0, 69, 127), Note(0.05f, VOICE_0, 69, 0)}), NHashedString("Blip"),
	                NMS_USAGE_UNSCALED, false);
	std::vector<int> const heard = Render(25);
	EXPECT_EQ(synth->GetReverbLinkCount(), 1u);
	size_t const start = FIRST_WRITE + DELAY;
	size_t const delay = 4410;
	// The dry blip, then silence: ±0.12 comes back as ±0.024 and then ±0.0048.
	ExpectOnly(heard, start, start + 2200, {PULSE_LOW, PULSE_HIGH});
	ExpectOnly(heard, start + 2210, start + delay, {SILENCE});
	for (size_t i = start; i < start + delay; ++i)
	{
		int const dry = heard[i];
		int const echo = dry == PULSE_HIGH ? 785 : dry == PULSE_LOW ? -787 : SILENCE;
		int const second = dry == PULSE_HIGH ? 156 : dry == PULSE_LOW ? -158 : SILENCE;
		ASSERT_EQ(heard[i + delay], echo) << "sample " << i;
		ASSERT_EQ(heard[i + 2 * delay], second) << "sample " << i;
	}
}

TEST_F(SynthRender, AReverbWordReplacesTheChainAtTheNextUpdateAndATopBitWordIsIgnored)
{
	struct Case
	{
		uint32_t word;
		unsigned int links;
	};
	const Case cases[] = {
	    {100u << 20 | 10u << 12 | 12u << 8 | 6u << 4 | 2u, 5},
	    {1u << 30 | 100u << 20 | 100u << 12 | 12u << 8 | 6u << 4, 5},
	    {100u << 20 | 100u << 12 | 12u << 8 | 6u << 4, 1},
	    {1u << 31, 1},
	    {0, 0},
	};
	Start();
	for (const Case& c : cases)
	{
		synth->PassMsg(c.word);
		Render(NOfflineAudio::BlocksPerPass());
		EXPECT_EQ(synth->GetReverbLinkCount(), c.links) << std::hex << c.word;
	}
	// Without links the output is the dry voice sum again.
	synth->PlayTune(LonePulse(), gNullStr, NMS_USAGE_UNSCALED, false);
	std::vector<int> const heard = Render(20);
	ExpectOnly(heard, 0, heard.size(), {SILENCE, PULSE_LOW, PULSE_HIGH});
}

TEST_F(SynthRender, APausedSynthesizerRendersNothingAndItsTunesWait)
{
	Start();
	synth->PlayTune(LonePulse(), NHashedString("Music"), NMS_USAGE_UNSCALED, false);
	Render(12);
	synth->Pause();
	Render(10);
	NUtilVector<NMSTune_Playing> before;
	synth->GetTunesPlaying(before);
	Render(10);
	NUtilVector<NMSTune_Playing> after;
	synth->GetTunesPlaying(after);
	EXPECT_EQ(after[1].time, before[1].time);
	EXPECT_EQ(after[1].writePosition, before[1].writePosition);
	synth->Play(true);
	Render(10);
	synth->GetTunesPlaying(after);
	EXPECT_GT(after[1].time, before[1].time);
}
} // namespace
