#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "FreshAudioMgr.h"
#include "LogCapture.h"
#include "NOfflineAudio.h"
#include "NPCSParser.h"
#include "NPointerList.h"
#include "NSoundAsset.h"
#include "NStreamingAudioMgr.h"
#include "NStreamingAudio_PCS.h"
#include "OfflineHeard.h"
#include "QELTAudioBuffer.h"

// The square-wave player as loaded by name ("PCSpeaker", streamed), heard through the offline
// device on the test's own thread, sample by sample.

namespace
{
const int HIGH = NStreamingAudio_PCS::HIGH;
const int LOW = NStreamingAudio_PCS::LOW;

class SquareWave : public FreshAudioMgr
{
protected:
	static constexpr uint32_t BLOCK = NOfflineAudio::BLOCK_FRAMES;
	// Samples in the ring at the default stream length of 0.5 s.
	static constexpr uint32_t RING = 22050;
	// A pass runs before every fifth block; the one before block 5 is the first to find enough
	// played, and tunes start at the write position it finds.
	static constexpr uint32_t FIRST_WRITE = 5 * BLOCK;
	// Samples of a quarter note at tempo 120.
	static constexpr uint32_t QUARTER = 22050;
	// A note ends where a float sum of single samples passes its duration, a quarter note two
	// samples early: a few samples either side of each end are left unchecked.
	static constexpr uint32_t SLACK = 4;

	void SetUp() override
	{
		FreshAudioMgr::SetUp();
		Start();
	}

	// The player loaded and playing, the generator seeded.
	void Start()
	{
		srand(46);
		player = NStreamingAudio_PCS::Load();
		ASSERT_NE(player, nullptr);
		player->Play(true);
	}

	// Starts over with a new manager, device and player.
	void Restart()
	{
		delete NAudioMgr::Instance;
		NAudioMgr::Instance = nullptr;
		device = NOfflineAudio();
		Start();
	}

	static NPCSTune Tune(const char* text, int32_t priority = 1, bool loop = false)
	{
		NPCSTune tune;
		EXPECT_TRUE(NPCSParser::ParsePlayString(text, tune)) << text;
		tune.priority = priority;
		tune.loop = loop;
		return tune;
	}

	std::vector<int> Render(uint32_t blocks) { return OfflineHeard(device, blocks); }

	std::vector<NPCSTune_Playing> Listed()
	{
		NUtilVector<NPCSTune_Playing> tunes;
		player->GetTunesPlaying(tunes);
		return std::vector<NPCSTune_Playing>(tunes.begin(), tunes.end());
	}

	// The samples from begin up to end hold only the given values.
	static void ExpectOnly(const std::vector<int>& heard, size_t begin, size_t end, std::set<int> values)
	{
		ASSERT_LE(end, heard.size());
		for (size_t i = begin; i < end; ++i)
			ASSERT_TRUE(values.count(heard[i])) << "sample " << i << " is " << heard[i];
	}

	// A square of the given period in samples, neither more nor less, all through begin to end: its
	// levels only, each half-cycle within a sample of half the period.
	static void ExpectSquare(const std::vector<int>& heard, size_t begin, size_t end, double period)
	{
		ExpectOnly(heard, begin, end, {HIGH, LOW});
		std::vector<size_t> flips;
		for (size_t i = begin + 1; i < end; ++i)
		{
			if (heard[i] != heard[i - 1])
				flips.push_back(i);
		}
		ASSERT_GE(flips.size(), 3u) << "from " << begin;
		for (size_t i = 1; i < flips.size(); ++i)
			ASSERT_LE(std::fabs((double)(flips[i] - flips[i - 1]) - period / 2), 1.0) << "at " << flips[i];
	}

	NOfflineAudio device;
	NStreamingAudio_PCS* player = nullptr;
};

// Periods in samples of the notes used: A4 at 440 Hz, C4, A6.
const double A4 = 44100.0 / 440.0;
const double C4 = 44100.0 / 261.6255653;
const double A6 = 44100.0 / 1760.0;

TEST_F(SquareWave, LoadedByNameWithoutAPathItStreamsItsLoopingBaseRest)
{
	EXPECT_EQ(Mgr()->GetSound(NHashedString("PCSpeaker")), player);
	EXPECT_TRUE(ListContains(NStreamingAudioMgr::StreamingSounds_Added, player));
	const QELTAudioBuffer* ring = player->GetAsset()->GetBuffer();
	EXPECT_EQ(ring->GetSize(), 2 * RING);
	EXPECT_EQ(ring->GetFormat().channels, 1u);
	EXPECT_EQ(ring->GetFormat().bitsPerSample, 16u);
	EXPECT_EQ(ring->GetFormat().samplesPerSecond, 44100u);
	EXPECT_EQ(player->GetRingSamples(), RING);
	std::vector<NPCSTune_Playing> const tunes = Listed();
	ASSERT_EQ(tunes.size(), 1u);
	EXPECT_TRUE(tunes[0].loop);
	EXPECT_EQ(tunes[0].priority, 0);
	ASSERT_EQ(tunes[0].notes.count, 1u);
	EXPECT_EQ(tunes[0].notes[0].note, NPCSDatum::REST);
	EXPECT_EQ(tunes[0].notes[0].duration, 2.0f);
	EXPECT_EQ(tunes[0].writePosition, -1);
	EXPECT_EQ(tunes[0].waitPosition, -1);
	// Cycles per sample: 57 is A at 440 Hz, each octave doubles.
	EXPECT_EQ(player->GetFrequency(57), (float)(440.0 / 44100.0));
	EXPECT_FLOAT_EQ(player->GetFrequency(69), 880.0f / 44100.0f);
	EXPECT_FLOAT_EQ(player->GetFrequency(45), 220.0f / 44100.0f);
	EXPECT_EQ(NStreamingAudio_PCS::Load(), player);
	Mgr()->UnloadSound(NHashedString("PCSpeaker"));
	EXPECT_EQ(Mgr()->GetSound(NHashedString("PCSpeaker")), player);

	LogCapture log;
	Mgr()->UnloadSound(NHashedString("PCSpeaker"));
	EXPECT_EQ(Mgr()->LoadSound(nullptr, NHashedString("PCSpeaker"), gNullStr, false), nullptr);
	EXPECT_NE(log.Text().find("NPCSpeaker: the synthesizer plays only streamed, not loaded"),
	          std::string::npos);
}

TEST_F(SquareWave, ANoteIsASquareOnTheCosineOfItsPhaseFromTheWritePositionOn)
{
	player->PlayTune(Tune("A"));
	std::vector<int> const heard = Render(30);
	uint32_t const start = FIRST_WRITE;
	// The ring's first blocks, then the base rest: silence.
	ExpectOnly(heard, 0, start, {0});
	// A4 from phase 0: cos > 0 for 26 samples, then half-cycles of 50 samples.
	ExpectOnly(heard, start, start + 26, {HIGH});
	ExpectOnly(heard, start + 26, start + 76, {LOW});
	ExpectOnly(heard, start + 76, start + 126, {HIGH});
	ExpectOnly(heard, start + 126, start + 176, {LOW});
	ExpectSquare(heard, start, start + QUARTER - SLACK, A4);
	ExpectOnly(heard, start + QUARTER + SLACK, heard.size(), {0});
}

TEST_F(SquareWave, ArticulationSoundsTheFirstPartOfEachNote)
{
	struct Case
	{
		const char* text;
		// Samples of each quarter note that sound.
		uint32_t sounding;
	};
	const Case cases[] = {
	    {"P50 CC", QUARTER / 2},
	    {"P25 CC", QUARTER / 4},
	    {"P100 CC", QUARTER},
	    {"P0 CC", 0},
	};
	for (const Case& c : cases)
	{
		Restart();
		player->PlayTune(Tune(c.text));
		std::vector<int> const heard = Render(50);
		for (uint32_t note = 0; note < 2; ++note)
		{
			uint32_t const start = FIRST_WRITE + note * QUARTER;
			if (c.sounding > 0)
				ExpectSquare(heard, start + SLACK, start + c.sounding - SLACK, C4);
			if (c.sounding < QUARTER)
				ExpectOnly(heard, start + c.sounding + SLACK, start + QUARTER - SLACK, {0});
		}
		ExpectOnly(heard, FIRST_WRITE + 2 * QUARTER + SLACK, heard.size(), {0});
	}
}
TEST_F(SquareWave, TheHighestTuneOwnsEachSampleItRendersRestsIncluded)
{
	struct Case
	{
		const char* what;
		const char* low;
		const char* high;
		// Samples the high tune lasts, and the periods heard while it lasts and after it (0 for
		// silence).
		uint32_t highSamples;
		double during;
		double after;
	};
	const Case cases[] = {
	    {"a high rest silences the low tune", "L1 A", "R", QUARTER, 0, A4},
	    {"a high note sounds over it", "L1 A", "O6 A", QUARTER, A6, A4},
	    {"a low rest leaves the high note", "L1 R", "A", QUARTER, A4, 0},
	};
	for (const Case& c : cases)
	{
		Restart();
		// Added high first: the list is sorted, whatever order tunes come in.
		player->PlayTune(Tune(c.high, 5));
		player->PlayTune(Tune(c.low, 1));
		std::vector<int> const heard = Render(40);
		size_t const boundary = FIRST_WRITE + c.highSamples;
		if (c.during > 0)
			ExpectSquare(heard, FIRST_WRITE, boundary - SLACK, c.during);
		else
			ExpectOnly(heard, FIRST_WRITE, boundary - SLACK, {0});
		if (c.after > 0)
			ExpectSquare(heard, boundary + SLACK, heard.size(), c.after);
		else
			ExpectOnly(heard, boundary + SLACK, heard.size(), {0});
		if (HasFailure())
			FAIL() << c.what;
	}
}

TEST_F(SquareWave, ATuneAddedBehindHigherTunesWaitsUntilItPassesWhatTheyRendered)
{
	struct Case
	{
		const char* what;
		// The tune already playing and its priority; the low tune comes at priority 1.
		const char* first;
		int32_t firstPriority;
		// Where the low tune is first heard.
		uint32_t heardFrom;
	};
	// The first tune starts at sample 5120; the pass before block 5 renders it up to 13312. The
	// low tune, added then, starts at the next pass's write position, 10240.
	const Case cases[] = {
	    // The rest above it overwrites from 13312 on, until it ends.
	    {"behind a higher rest", "R", 5, FIRST_WRITE + QUARTER},
	    {"over a lower rest", "R", 0, 10240},
	};
	for (const Case& c : cases)
	{
		Restart();
		player->PlayTune(Tune(c.first, c.firstPriority));
		std::vector<int> heard = Render(6);
		player->PlayTune(Tune("L1 A", 1));
		for (const NPCSTune_Playing& tune : Listed())
		{
			if (tune.notes.count == 1 && tune.notes[0].note == 57)
			{
				EXPECT_EQ(tune.waitPosition, c.firstPriority > 1 ? 2 * 13312 : -1) << c.what;
			}
		}
		std::vector<int> const more = Render(34);
		heard.insert(heard.end(), more.begin(), more.end());
		ExpectOnly(heard, 0, c.heardFrom - SLACK, {0});
		ExpectSquare(heard, c.heardFrom + SLACK, heard.size(), A4);
		if (HasFailure())
			FAIL() << c.what;
	}
}

TEST_F(SquareWave, OnlyHigherTunesThatHaveRenderedMakeANewTuneWait)
{
	player->PlayTune(Tune("R", 3));
	// Not yet rendered: nothing to wait for.
	player->PlayTune(Tune("C", 2));
	Render(6);
	for (int32_t priority : {1, 2, 3, 4})
		player->PlayTune(Tune("D", priority));
	std::vector<int32_t> waits;
	for (const NPCSTune_Playing& tune : Listed())
	{
		if (tune.notes[0].note == 50)
			waits.push_back(tune.waitPosition);
	}
	// Below both rendered tunes, the furthest point either reached; at or above them, none.
	EXPECT_EQ(waits, (std::vector<int32_t>{2 * 13312, 2 * 13312, -1, -1}));
}

TEST_F(SquareWave, LoopingTunesStartOverAndOthersEndAndLeaveTheList)
{
	player->PlayTune(Tune("L8 A R", 2, true));
	player->PlayTune(Tune("L4 O6 A", 3));
	std::vector<int> const heard = Render(60);
	uint32_t const eighth = QUARTER / 2;
	// The high tune sounds for a quarter note, then the loop is heard on every other eighth.
	ExpectSquare(heard, FIRST_WRITE, FIRST_WRITE + QUARTER - SLACK, A6);
	for (uint32_t at = FIRST_WRITE + QUARTER; at + QUARTER <= heard.size(); at += QUARTER)
	{
		ExpectSquare(heard, at + SLACK, at + eighth - SLACK, A4);
		ExpectOnly(heard, at + eighth + SLACK, at + QUARTER - SLACK, {0});
	}
	std::vector<NPCSTune_Playing> const tunes = Listed();
	ASSERT_EQ(tunes.size(), 2u);
	EXPECT_EQ(tunes[1].priority, 2);
	EXPECT_FALSE(tunes[1].finished);
}

TEST_F(SquareWave, AFinishedTuneIsListedUntilTheNextPassThatWrites)
{
	player->PlayTune(Tune("T240 L16 A", 4));
	// The pass before block 5 plays the whole tune (2757 samples) and finishes it.
	Render(6);
	std::vector<NPCSTune_Playing> tunes = Listed();
	ASSERT_EQ(tunes.size(), 2u);
	EXPECT_TRUE(tunes[1].finished);
	EXPECT_EQ(tunes[1].currentNote, 0);
	Render(5);
	tunes = Listed();
	ASSERT_EQ(tunes.size(), 1u);
	EXPECT_EQ(tunes[0].priority, 0);
}

TEST_F(SquareWave, EveryNoteLastsAtLeastASampleSoTinyAndBrokenNotesNeverHang)
{
	// Each note of the looping string lasts far less than a sample.
	player->PlayTune(Tune("T99999 99999 CEG", 2, true));
	// Notes no string makes: outside the table, and lasting no time, no number, less than none.
	NPCSTune broken;
	broken.priority = 1;
	broken.loop = true;
	float const nan = std::numeric_limits<float>::quiet_NaN();
	for (NPCSDatum datum : {NPCSDatum{500, 0.0f, 1.0f}, NPCSDatum{-7, nan, 1.0f}, NPCSDatum{60, -1.0f, 1.0f}})
		broken.notes.push(datum);
	player->PlayTune(broken);
	std::vector<int> const heard = Render(30);
	ExpectOnly(heard, 0, heard.size(), {HIGH, LOW, 0});
	std::vector<NPCSTune_Playing> const tunes = Listed();
	ASSERT_EQ(tunes.size(), 3u);
	float const sample = 1.0f / 44100.0f;
	const NPCSTune_Playing& copy = tunes[1];
	ASSERT_EQ(copy.notes.count, 3u);
	EXPECT_EQ(copy.notes[0].note, 107);
	EXPECT_EQ(copy.notes[1].note, NPCSDatum::REST);
	EXPECT_EQ(copy.notes[2].note, 60);
	for (const NPCSDatum& note : copy.notes)
		EXPECT_EQ(note.duration, sample);
	for (const NPCSDatum& note : tunes[2].notes)
		EXPECT_EQ(note.duration, sample);
	// Both go on: a looping tune of one-sample notes is never done.
	EXPECT_FALSE(tunes[1].finished);
	EXPECT_FALSE(tunes[2].finished);
}

TEST_F(SquareWave, ATuneWithoutNotesIsRefusedAndClearingLeavesTheBaseRest)
{
	{
		LogCapture log;
		player->PlayTune(NPCSTune());
		NPCSTune refused;
		EXPECT_FALSE(NPCSParser::ParsePlayString("T0 C", refused));
		player->PlayTune(refused);
		EXPECT_NE(log.Text().find("NStreamingAudio_PCS: a tune without notes is not played"),
		          std::string::npos);
	}
	EXPECT_EQ(Listed().size(), 1u);
	for (int32_t priority : {5, -2, 3, 5, 0})
		player->PlayTune(Tune("C", priority));
	std::vector<int32_t> priorities;
	for (const NPCSTune_Playing& tune : Listed())
		priorities.push_back(tune.priority);
	EXPECT_EQ(priorities, (std::vector<int32_t>{-2, 0, 0, 3, 5, 5}));
	Render(8);
	player->ClearTunes();
	std::vector<NPCSTune_Playing> const tunes = Listed();
	ASSERT_EQ(tunes.size(), 1u);
	EXPECT_TRUE(tunes[0].loop);
	EXPECT_EQ(tunes[0].priority, 0);
	EXPECT_EQ(tunes[0].writePosition, -1);
	// What the cleared tunes rendered ahead of the device's next block is still heard; the base
	// rest writes silence from the next pass's write position on.
	std::vector<int> const heard = Render(20);
	ExpectOnly(heard, 0, 2048, {HIGH, LOW});
	ExpectOnly(heard, 2048, heard.size(), {0});
}
} // namespace
