/*
 * Checks which requests yield the synthesizer and how its list of tunes changes as tunes are
 * played, stopped, finished and cleared. The loading tests drive the audio manager directly, while
 * the list tests start with a synthesizer already loaded by their fixture. They read the list
 * through copies from GetTunesPlaying and compare its priorities, names or whole entries. Where a
 * tune has to finish, the offline device is rendered block by block on the test's own thread, so
 * the block count decides which passes have run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "NPointerList.h"
#include "NSoundAsset.h"
#include "NStreamingAudioMgr.h"
#include "QELTAudioBuffer.h"
#include "SynthFixture.h"
#include "WavFixtures.h"

// Loading the synthesizer, and the list of tunes it plays.

namespace
{
using namespace SynthTunes;

// Starts from the bare manager instead of SynthFixture, whose SetUp already loads the synthesizer;
// these tests need to set the stream length or occupy the name first.
class SynthLoading : public FreshAudioMgr
{
};

class SynthTuneList : public SynthFixture
{
protected:
	std::vector<NMSTune_Playing> Listed()
	{
		NUtilVector<NMSTune_Playing> playing;
		synth->GetTunesPlaying(playing);
		return std::vector<NMSTune_Playing>(playing.begin(), playing.end());
	}

	std::vector<int32_t> Priorities()
	{
		std::vector<int32_t> priorities;
		for (const NMSTune_Playing& tune : Listed())
			priorities.push_back(tune.priority);
		return priorities;
	}

	// The names in list order. "-" stands for the null name, which the base tune shares with
	// anonymous tunes, so position and priority have to tell them apart.
	std::vector<std::string> Names()
	{
		std::vector<std::string> names;
		for (const NMSTune_Playing& tune : Listed())
			names.push_back(tune.name == gNullStr ? "-" : tune.name.getString());
		return names;
	}

	// The priority given here replaces the tune's own, on a by-value copy, so the caller's tune
	// keeps its priority. A null name plays the tune anonymously.
	void Play(const char* name, int priority, NMSTune tune = LonePulse())
	{
		tune.priority = priority;
		synth->PlayTune(tune, name ? NHashedString(name) : gNullStr, NMS_USAGE_EFFECT, false);
	}
};

// Expects the base tune as it is before any pass has rendered it: a write position of -1 and time
// 0. With no events and zero amplitudes it adds no sound.
void ExpectBaseTune(const NMSTune_Playing& tune)
{
	EXPECT_EQ(tune.priority, 0);
	EXPECT_EQ(tune.events.count, 0u);
	EXPECT_EQ(tune.name, gNullStr);
	EXPECT_EQ(tune.voiceMask, 0xFF);
	EXPECT_EQ(tune.usage, NMS_USAGE_UNSCALED);
	EXPECT_FALSE(tune.exclusive);
	EXPECT_EQ(tune.writePosition, -1);
	EXPECT_EQ(tune.time, 0.0f);
	for (int v = 0; v < 4; ++v)
	{
		EXPECT_EQ(tune.volume[v], 15u);
		EXPECT_EQ(tune.duty[v], 2u);
		EXPECT_EQ(tune.amplitude[v], 0.0f);
	}
}

TEST_F(SynthLoading, MultiSynthWithoutAPathIsAStreamOfTheRingPlayingTheSilentBaseTune)
{
	for (float length : {0.5f, 0.25f})
	{
		Mgr()->SetStreamLength(length);
		NStreamingAudio_NMS* synth = NStreamingAudio_NMS::Load();
		ASSERT_NE(synth, nullptr);
		EXPECT_EQ(Mgr()->GetSound(NHashedString("MultiSynth")), synth);
		EXPECT_EQ(synth->GetStreamingSound(), synth);
		const QELTAudioBuffer* ring = synth->GetAsset()->GetBuffer();
		// One second of mono 16-bit sound at 44100 Hz is 88200 bytes, so 0.5 s gives 44100 bytes
		// or 22050 samples, and 0.25 s gives 22050 bytes or 11025 samples.
		uint32_t const bytes = (uint32_t)(88200 * length);
		EXPECT_EQ(ring->GetSize(), bytes);
		EXPECT_EQ(ring->GetFormat().channels, 1u);
		EXPECT_EQ(ring->GetFormat().bitsPerSample, 16u);
		EXPECT_EQ(ring->GetFormat().samplesPerSecond, 44100u);
		EXPECT_EQ(synth->GetRingSamples(), bytes / 2);
		// Handed to the music thread, which renders nothing before its first pass.
		EXPECT_TRUE(ListContains(NStreamingAudioMgr::StreamingSounds_Added, synth));
		NUtilVector<NMSTune_Playing> tunes;
		synth->GetTunesPlaying(tunes);
		ASSERT_EQ(tunes.count, 1u);
		ExpectBaseTune(tunes[0]);
		// A second load is the same synthesizer, with a second reference.
		EXPECT_EQ(NStreamingAudio_NMS::Load(), synth);
		// Two loads need two unloads: after the first the name still finds the synthesizer. The
		// pass after the second leaves no active buffer behind, so the next length starts with a
		// new ring.
		Mgr()->UnloadSound(NHashedString("MultiSynth"));
		EXPECT_EQ(Mgr()->GetSound(NHashedString("MultiSynth")), synth);
		Mgr()->UnloadSound(NHashedString("MultiSynth"));
		NStreamingAudioMgr::MsT_RunPass();
		EXPECT_EQ(QELTAudioMixer::ActiveBuffers.count, 0u);
	}
}

TEST_F(SynthLoading, SynthesizerThatWouldNotStreamIsRefusedWithALogLine)
{
	LogCapture log;
	// The last argument asks for a sound that is not streamed.
	EXPECT_EQ(Mgr()->LoadSound(nullptr, NHashedString("MultiSynth"), NHashedString("Music"), false), nullptr);
	EXPECT_NE(log.Text().find("NMultiSynth: the synthesizer plays only streamed, not loaded"),
	          std::string::npos)
	    << log.Text();
	// A refusal must leave no trace: no sound under the name, no group created for it, and nothing
	// handed to the music thread or the mixer.
	EXPECT_EQ(Mgr()->GetSound(NHashedString("MultiSynth")), nullptr);
	EXPECT_EQ(Mgr()->GetSoundGroup(NHashedString("Music")), nullptr);
	EXPECT_EQ(NStreamingAudioMgr::StreamingSounds_Added.count, 0u);
	EXPECT_EQ(QELTAudioMixer::ActiveBuffers.count, 0u);
}

TEST_F(SynthLoading, LoadFindsNoSynthesizerWhereTheNameHoldsAnotherSound)
{
	content.Write("synth.wav", WavFixtures::Wav(1, 44100, 16, std::string(400, '\0')));
	NAudioInterface* wav = Mgr()->LoadSound("synth.wav", NHashedString("MultiSynth"), gNullStr, false);
	ASSERT_NE(wav, nullptr);
	// The name is taken by a sound of another kind, so Load gives null instead of returning it as
	// a synthesizer, and the WAV stays registered.
	EXPECT_EQ(NStreamingAudio_NMS::Load(), nullptr);
	EXPECT_EQ(Mgr()->GetSound(NHashedString("MultiSynth")), wav);
}

TEST_F(SynthTuneList, ANameAlreadyListedIsNotPlayedAgainUntilItsTuneIsRemoved)
{
	Start();
	NMSTune ends = Tune({Note(0.0f, NMSEvent::STATUS_VOICE, 69, 127, 0, NMSEvent::CONTROL_END)});
	synth->PlayTune(ends, NHashedString("Jump"), NMS_USAGE_EFFECT, false);
	// Priority 7 marks the second request: had it been listed, or had it replaced the first, a 7
	// would show up among the priorities.
	Play("Jump", 7);
	EXPECT_EQ(Priorities(), (std::vector<int32_t>{0, 1}));
	// The pass before block 5 renders the tune, whose end event finishes it at once.
	Render(6);
	// A finished tune stays listed for now and still holds its name, so playing "Jump" again is
	// ignored here too.
	std::vector<NMSTune_Playing> tunes = Listed();
	ASSERT_EQ(tunes.size(), 2u);
	EXPECT_TRUE(tunes[1].finished);
	EXPECT_TRUE(synth->IsTunePlaying(NHashedString("Jump")));
	Play("Jump", 7);
	EXPECT_EQ(Priorities(), (std::vector<int32_t>{0, 1}));
	// Only a pass that writes removes it.
	Render(4);
	// Six blocks and four more are blocks 0 to 9, with no pass since the one before block 5. The
	// next block is block 10, and the pass before it takes the tune out.
	EXPECT_TRUE(synth->IsTunePlaying(NHashedString("Jump")));
	Render(1);
	EXPECT_FALSE(synth->IsTunePlaying(NHashedString("Jump")));
	Play("Jump", 7);
	EXPECT_EQ(Priorities(), (std::vector<int32_t>{0, 7}));
}

TEST_F(SynthTuneList, AnonymousTunesAreAllPlayedAndStopTuneRemovesEveryTuneOfItsName)
{
	Play(nullptr, 3);
	Play(nullptr, 3);
	Play("Music", 1);
	Play("Door", 2);
	EXPECT_EQ(Names(), (std::vector<std::string>{"-", "Music", "Door", "-", "-"}));
	synth->StopTune(NHashedString("Door"));
	synth->StopTune(NHashedString("NeverPlayed"));
	EXPECT_EQ(Names(), (std::vector<std::string>{"-", "Music", "-", "-"}));
	EXPECT_FALSE(synth->IsTunePlaying(NHashedString("Door")));
	EXPECT_TRUE(synth->IsTunePlaying(NHashedString("Music")));
	// The base tune has the null name as well, so stopping that name removes it together with both
	// anonymous tunes. ClearTunes then puts a base tune back.
	synth->StopTune(gNullStr);
	EXPECT_EQ(Names(), (std::vector<std::string>{"Music"}));
	synth->ClearTunes();
	std::vector<NMSTune_Playing> const tunes = Listed();
	ASSERT_EQ(tunes.size(), 1u);
	ExpectBaseTune(tunes[0]);
}

TEST_F(SynthTuneList, ClearTunesLeavesOnlyAFreshBaseTune)
{
	Start();
	Play("Music", 1);
	Play("Hit", 100);
	Render(12);
	// Rendering has moved the base tune's write position off -1. Without this the check below
	// could not tell a new base tune from the old one left in place.
	ASSERT_NE(Listed()[0].writePosition, -1);
	synth->ClearTunes();
	std::vector<NMSTune_Playing> const tunes = Listed();
	ASSERT_EQ(tunes.size(), 1u);
	ExpectBaseTune(tunes[0]);
}

TEST_F(SynthTuneList, ATuneThatWasNotLoadedIsRefusedSoItsNameStaysFree)
{
	LogCapture log;
	NMSTune const missing("missing.nms", 100, 0xFF);
	ASSERT_FALSE(missing.IsLoaded());
	synth->PlayTune(missing, NHashedString("Jump"), NMS_USAGE_EFFECT, false);
	EXPECT_NE(log.Text().find("NStreamingAudio_NMS: tune \"Jump\" was not loaded, not played"),
	          std::string::npos)
	    << log.Text();
	EXPECT_FALSE(synth->IsTunePlaying(NHashedString("Jump")));
	// Had the refused tune been listed, its name would be taken and this call ignored.
	Play("Jump", 100);
	EXPECT_EQ(Priorities(), (std::vector<int32_t>{0, 100}));
}

TEST_F(SynthTuneList, TheListPlaysItsOwnCopiesInAscendingPriority)
{
	{
		// The tune is destroyed at the end of this scope, so the events read further down must
		// belong to the list's own copy.
		NMSTune passing = LonePulse(4);
		synth->PlayTune(passing, NHashedString("Passing"), NMS_USAGE_EFFECT, true);
	}
	Play("High", 50);
	Play("Low", -3);
	Play("Mid", 4);
	EXPECT_EQ(Priorities(), (std::vector<int32_t>{-3, 0, 4, 4, 50}));
	std::vector<NMSTune_Playing> tunes = Listed();
	// "Passing" and "Mid" share priority 4 and may come in either order, so the entry is looked up
	// by name and not by index.
	for (const NMSTune_Playing& tune : tunes)
	{
		if (tune.name == NHashedString("Passing"))
		{
			EXPECT_TRUE(tune.exclusive);
			EXPECT_EQ(tune.usage, NMS_USAGE_EFFECT);
			ASSERT_EQ(tune.events.count, 1u);
			EXPECT_EQ(tune.events[0].note, NMSEvent::VALID + 69);
		}
	}
	// What GetTunesPlaying hands out is a copy.
	tunes[1].priority = 99;
	EXPECT_EQ(Priorities(), (std::vector<int32_t>{-3, 0, 4, 4, 50}));
}

// Every field a playing tune has, as a tune just made from the same tune has it.
void ExpectStartedAfresh(const NMSTune_Playing& listed, const NMSTune_Playing& fresh)
{
	// The loop below indexes both event lists by the fresh tune's count, so a differing count has
	// to end this function first.
	ASSERT_EQ(listed.events.count, fresh.events.count);
	for (unsigned int i = 0; i < fresh.events.count; ++i)
	{
		EXPECT_EQ(listed.events[i].time, fresh.events[i].time) << i;
		EXPECT_EQ(listed.events[i].note, fresh.events[i].note) << i;
		EXPECT_EQ(listed.events[i].control, fresh.events[i].control) << i;
	}
	EXPECT_EQ(listed.priority, fresh.priority);
	EXPECT_EQ(listed.voiceMask, fresh.voiceMask);
	EXPECT_EQ(listed.loopEvent, fresh.loopEvent);
	EXPECT_EQ(listed.time, fresh.time);
	EXPECT_EQ(listed.nextEvent, fresh.nextEvent);
	EXPECT_EQ(listed.writePosition, fresh.writePosition);
	EXPECT_EQ(listed.finished, fresh.finished);
	EXPECT_EQ(listed.name, fresh.name);
	EXPECT_EQ(listed.usage, fresh.usage);
	EXPECT_EQ(listed.exclusive, fresh.exclusive);
	for (int v = 0; v < NMSTune::VOICES; ++v)
	{
		EXPECT_EQ(listed.volume[v], fresh.volume[v]) << v;
		EXPECT_EQ(listed.duty[v], fresh.duty[v]) << v;
		EXPECT_EQ(listed.phase[v], fresh.phase[v]) << v;
		EXPECT_EQ(listed.step[v], fresh.step[v]) << v;
		EXPECT_EQ(listed.amplitude[v], fresh.amplitude[v]) << v;
		EXPECT_EQ(listed.bend[v], fresh.bend[v]) << v;
		EXPECT_EQ(listed.bendFactor[v], fresh.bendFactor[v]) << v;
	}
}

// A tune that played, bent and ended leaves its slot past the end of the list; the next tune starts
// there, and nothing of the old one carries over.
TEST_F(SynthTuneList, ATuneStartedInTheSlotOfAFinishedOneStartsAfresh)
{
	Start();
	// Sets state on voices 0 and 1 that the next tune does not: a bend of 12/32 of a semitone, a
	// volume of 3 and a duty of 0. The end event at 0.01 s, 441 samples in, falls within the first
	// pass that writes, and the pass before block 10 removes the tune.
	NMSTune bent = Tune({Note(0.0f, NMSEvent::STATUS_VOICE, 60, 100, Bend(12)),
	                     Note(0.0f, NMSEvent::STATUS_VOICE + 1, 72, 90),
	                     Note(0.01f, NMSEvent::STATUS_VOICE, 62, 80, 0, NMSEvent::CONTROL_END)},
	                    40);
	bent.volume[0] = 3;
	bent.duty[1] = 0;
	synth->PlayTune(bent, NHashedString("Bent"), NMS_USAGE_MUSIC, true);
	Render(12);
	ASSERT_FALSE(synth->IsTunePlaying(NHashedString("Bent")));

	NMSTune next = Tune({Note(0.0f, NMSEvent::STATUS_VOICE + 2, 48, 70)}, 7, 0x04);
	next.loopEvent = 0;
	synth->PlayTune(next, NHashedString("Next"), NMS_USAGE_EFFECT, false);
	const std::vector<NMSTune_Playing> tunes = Listed();
	ASSERT_EQ(tunes.size(), 2u);
	// Nothing is rendered after PlayTune, so the listed tune must still equal one newly
	// constructed from the same arguments.
	ExpectStartedAfresh(tunes[1], NMSTune_Playing(next, NHashedString("Next"), NMS_USAGE_EFFECT, false));
}

TEST_F(SynthTuneList, EqualPrioritiesFallInTheOrderTheGeneratorPicks)
{
	int firstOrder = 0;
	int secondOrder = 0;
	for (unsigned int seed = 1; seed <= 40; ++seed)
	{
		std::vector<std::string> names[2];
		// Each seed is run twice; equal names show that the order depends on the generator alone
		// and not on what was listed before.
		for (std::vector<std::string>& run : names)
		{
			srand(seed);
			synth->ClearTunes();
			Play("A", 5);
			Play("B", 5);
			Play("C", 1);
			Play("D", 9);
			EXPECT_EQ(Priorities(), (std::vector<int32_t>{0, 1, 5, 5, 9})) << seed;
			run = Names();
		}
		// The base tune and "C" fill places 0 and 1, so "A" and "B" share places 2 and 3, and
		// place 2 tells which of them came first.
		EXPECT_EQ(names[0], names[1]) << "seed " << seed;
		(names[0][2] == "A" ? firstOrder : secondOrder) += 1;
	}
	// Both orders have to turn up among the 40 seeds; a fixed rule for ties, such as first come
	// first, would leave one count at 0.
	EXPECT_GT(firstOrder, 0);
	EXPECT_GT(secondOrder, 0);
}
} // namespace
