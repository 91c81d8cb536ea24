/*
 * Checks what a stream does with its queued calls and its ring buffer, with passes and device
 * blocks run by hand. Play, Pause, Stop, SetVolume and SetPan only queue a message; Pass() carries
 * the messages out and refills the ring, and Heard() plays blocks from it. The source is a running
 * count, so a gap or repeat shows up as a break in the numbers.
 */
#include <gtest/gtest.h>

#include <functional>

#include "NSoundGroup.h"
#include "StreamPasses.h"

namespace
{
using Streams = StreamPasses;

QELTAudioBuffer* RingBuffer(CounterStream* stream)
{
	return stream->GetAsset()->GetBuffer();
}

TEST_F(Streams, MainThreadCallsOnlyQueueAndRunInOrderAtTheNextPass)
{
	CounterStream* s = LoadCounter("S", record);
	ASSERT_NE(s, nullptr);
	EXPECT_EQ(Pass(), Calls({"S: Init", "S: Update", "S: Volume 1", "S: Pan 0"}));
	struct Case
	{
		const char* what;
		std::function<void()> call;
		Calls calls;
		bool playing;
	};
	const Case cases[] = {
	    {"play looping",
	     [&] { EXPECT_EQ(s->Play(true), s); },
	     {"S: Update", "S: Play 1 0", "S: Volume 1", "S: Pan 0"},
	     true},
	    {"pause", [&] { s->Pause(); }, {"S: Update", "S: Pause"}, false},
	    // Stop-at-end is noted, but the ring still loops.
	    {"play once",
	     [&] { EXPECT_EQ(s->Play(false), s); },
	     {"S: Update", "S: Play 0 0", "S: Volume 1", "S: Pan 0"},
	     true},
	    {"three volumes",
	     [&]
	     {
		     s->SetVolume(0.25f);
		     s->SetVolume(0.5f);
		     s->SetVolume(0.75f);
	     },
	     {"S: Update", "S: Volume 0.25", "S: Volume 0.5", "S: Volume 0.75"},
	     true},
	    {"pan and a word",
	     [&]
	     {
		     s->SetPan(-0.5f);
		     s->PassMsg(7);
	     },
	     {"S: Update", "S: Pan -0.5", "S: PassMsg 7"},
	     true},
	    {"stop", [&] { s->Stop(); }, {"S: Update", "S: Stop", "S: InitialBufferFill 44100"}, true},
	    {"nothing", [] {}, {"S: Update"}, true},
	};
	// The rows share one stream and run in order, so each starts from the state the row before
	// left: the volumes find it playing because "play once" resumed it after the pause.
	for (const Case& c : cases)
	{
		c.call();
		EXPECT_EQ(record.Take(), Calls()) << c.what << ": ran before the pass";
		EXPECT_EQ(Pass(), c.calls) << c.what;
		// A stop rewinds and refills the ring but does not halt the buffer, so the stream still
		// counts as playing after it.
		EXPECT_EQ(s->Stopped(), !c.playing) << c.what;
	}
	EXPECT_TRUE(s->IsStopAtEnd());
	EXPECT_EQ(RingBuffer(s)->GetVolume(), 0.75f);
	EXPECT_EQ(RingBuffer(s)->GetPan(), -0.5f);
	EXPECT_TRUE(s->CanPlay());
}

TEST_F(Streams, VolumeIsQueuedWithTheMasterAndGroupFactorsOfItsTime)
{
	CounterStream* s = LoadCounter("S", record, NHashedString("Music"));
	NSoundGroup* music = Mgr()->GetSoundGroup(NHashedString("Music"));
	Pass();
	Mgr()->SetMasterVolume(0.5f);
	s->SetVolume(0.5f);
	music->SetVolume(0.5f);
	// Each message holds the factors of the moment it was queued.
	Mgr()->SetMasterVolume(0.25f);
	// Each value is master x group x own volume: 0.5 x 1 x 1, then 0.5 x 1 x 0.5, then 0.5 x 0.5 x
	// 0.5, then 0.25 x 0.5 x 0.5. GetVolume() on the stream still answers its own 0.5.
	EXPECT_EQ(Pass(),
	          Calls({"S: Update", "S: Volume 0.5", "S: Volume 0.25", "S: Volume 0.125", "S: Volume 0.0625"}));
	EXPECT_EQ(RingBuffer(s)->GetVolume(), 0.0625f);
	EXPECT_EQ(s->GetVolume(), 0.5f);
}

TEST_F(Streams, ALoopingRingIsHeardWithoutGapsOrRepeatsAcrossManyRingLengths)
{
	for (bool loop : {true, false})
	{
		CounterStream* s = LoadCounter("S", record);
		s->Play(loop);
		Pass();
		EXPECT_EQ(s->IsStopAtEnd(), !loop);
		std::vector<int> heard;
		// A pass every fourth block: the ring is refilled after every eighth.
		for (int round = 0; round < 25; ++round)
		{
			std::vector<int> const blocks = Heard(4);
			heard.insert(heard.end(), blocks.begin(), blocks.end());
			Pass();
		}
		// 25 rounds of 4 blocks are 102400 samples, more than four rings of 22050, so the count
		// holds only if refills replaced what was played.
		ASSERT_GT(heard.size(), 4u * RING);
		EXPECT_EQ(heard[0], 1);
		EXPECT_EQ(CounterAsset::FirstBreak(heard), heard.size()) << "loop " << loop;
		EXPECT_FALSE(s->Stopped()) << "loop " << loop;
		Mgr()->UnloadSound(NHashedString("S"));
		Pass();
	}
}

TEST_F(Streams, ARingToldToPlayOnceRunsOutAndStops)
{
	CounterStream* s = LoadCounter("S", record);
	s->Play(false);
	Pass();
	Heard(3);
	// What a kind does once its source has ended.
	s->MsT_Play(false, true);
	std::vector<int> heard;
	// No pass runs here, so nothing refills the ring. After 3 blocks 18978 samples are left, which
	// end 546 samples into the 19th block; the limit of 30 ends the loop even if the stream never
	// stops.
	for (int block = 0; block < 30 && !s->Stopped(); ++block)
	{
		std::vector<int> const more = Heard(1);
		heard.insert(heard.end(), more.begin(), more.end());
	}
	EXPECT_TRUE(s->Stopped());
	// The ring is played to its end once, then silence.
	ASSERT_GE(heard.size(), RING - 3 * BLOCK);
	std::vector<int> const ring = Counting(RING);
	std::vector<int> const rest(heard.begin(), heard.begin() + (RING - 3 * BLOCK));
	EXPECT_EQ(rest, std::vector<int>(ring.begin() + 3 * BLOCK, ring.end()));
	for (size_t i = RING - 3 * BLOCK; i < heard.size(); ++i)
		ASSERT_EQ(heard[i], 0) << i;
}

TEST_F(Streams, PauseKeepsThePlaceAndStopStartsTheWholeRingAfresh)
{
	CounterStream* s = LoadCounter("S", record);
	s->Play(true);
	Pass();
	std::vector<int> const first = Heard(12);
	Pass();
	// The refill reaches where the last block began.
	EXPECT_EQ(s->GetLastFillPosition(), 11 * BLOCK * 2);

	s->Pause();
	Pass();
	uint32_t play = 0;
	uint32_t write = 0;
	RingBuffer(s)->GetCurrentPosition(play, write);
	EXPECT_EQ(Heard(2), std::vector<int>(2 * BLOCK, 0));
	s->Play(true);
	Pass();
	uint32_t resumedPlay = 0;
	uint32_t resumedWrite = 0;
	RingBuffer(s)->GetCurrentPosition(resumedPlay, resumedWrite);
	EXPECT_EQ(resumedPlay, play);
	EXPECT_EQ(resumedWrite, write);
	std::vector<int> const resumed = Heard(1);
	// The count starts again at 1 after PERIOD, so the remainder gives the sample after the last
	// one heard in either case.
	EXPECT_EQ(resumed[0], first.back() % CounterAsset::PERIOD + 1);

	s->Stop();
	EXPECT_EQ(Pass(), Calls({"S: Update", "S: Stop", "S: InitialBufferFill 44100"}));
	// The earlier refill had put later samples over the start of the ring, so a count from 1 shows
	// that the stop filled all of it again.
	EXPECT_EQ(RingOf(s), Counting(RING));
	RingBuffer(s)->GetCurrentPosition(play, write);
	EXPECT_EQ(play, 0u);
	EXPECT_EQ(write, 0u);
	EXPECT_EQ(s->GetLastFillPosition(), 0u);
	EXPECT_FALSE(s->Stopped());
	EXPECT_EQ(Heard(1), Counting(BLOCK));
}
} // namespace
