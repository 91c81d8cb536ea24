/*
 * Runs the streaming manager's passes by hand on one thread and compares each pass's call log with
 * the expected one. A loaded stream waits in StreamingSounds_Added, the next pass initialises it
 * into StreamingSounds, and letting it go queues it in StreamingSounds_Removed for a pass to take
 * down. The streams log to the fixture's record, which Pass() empties, so a bare Pass() also
 * clears the log for the next comparison.
 */
#include <gtest/gtest.h>

#include <functional>

#include "NSoundGroup.h"
#include "StreamPasses.h"

namespace
{
using StreamLists = StreamPasses;

// The calls that take down an initialised stream, in order. A stop alone refills the ring and
// leaves the buffer playing, so it is the pause that silences the stream. 44100 is the ring in
// bytes: 22050 samples of 2 bytes.
Calls Removal(const char* name)
{
	std::string const prefix = std::string(name) + ": ";
	return {prefix + "Pause", prefix + "Stop", prefix + "InitialBufferFill 44100", prefix + "Deinit",
	        prefix + "Deleted"};
}

Calls Join(Calls first, const Calls& then)
{
	first.insert(first.end(), then.begin(), then.end());
	return first;
}

TEST_F(StreamLists, PassesInitialiseThenUpdateThenRemoveInTheOrderSoundsCame)
{
	LoadCounter("A", record);
	LoadCounter("B", record);
	// Loading queued the volume and pan, so they follow each stream's first update and are gone by
	// the second pass.
	EXPECT_EQ(Pass(), Calls({"A: Init", "B: Init", "A: Update", "A: Volume 1", "A: Pan 0", "B: Update",
	                         "B: Volume 1", "B: Pan 0"}));
	EXPECT_EQ(Pass(), Calls({"A: Update", "B: Update"}));
	Mgr()->UnloadSound(NHashedString("A"));
	EXPECT_EQ(Pass(), Join({"A: Update", "B: Update"}, Removal("A")));
	EXPECT_EQ(Pass(), Calls({"B: Update"}));
	EXPECT_EQ(NStreamingAudioMgr::StreamingSounds.count, 1u);
}

TEST_F(StreamLists, ASoundRemovedInThePassThatInitialisedItIsUpdatedOnceThenRemoved)
{
	CounterStream* c = LoadCounter("C", record);
	// The hook unloads C in the middle of a pass. Updates come before removals, so C still gets
	// one update and its queued messages.
	c->onInit = [] { Mgr()->UnloadSound(NHashedString("C")); };
	EXPECT_EQ(Pass(), Join({"C: Init", "C: Update", "C: Volume 1", "C: Pan 0"}, Removal("C")));
	EXPECT_EQ(NStreamingAudioMgr::StreamingSounds.count, 0u);
	EXPECT_EQ(QELTAudioMixer::ActiveBuffers.count, 0u);
}

TEST_F(StreamLists, ARemovedStreamIsSilentWhileItIsTakenDown)
{
	CounterStream* s = LoadCounter("S", record);
	s->Play(true);
	Pass();
	Heard(3);
	std::vector<int> duringRemoval;
	// The device calls back between the stop and the deletion.
	s->onDeinit = [&] { duringRemoval = Heard(1); };
	Mgr()->UnloadSound(NHashedString("S"));
	Pass();
	// The stop has already refilled the ring with the count, so zeros here mean that the buffer is
	// not playing, not that the ring is empty.
	EXPECT_EQ(duringRemoval, std::vector<int>(BLOCK, 0));
}

TEST_F(StreamLists, ASoundRemovedBeforeItWasInitialisedIsDeletedUntouchedAndOnlyOnce)
{
	CounterStream* d = LoadCounter("D", record);
	d->Play(true);
	Mgr()->UnloadSound(NHashedString("D"));
	EXPECT_EQ(NStreamingAudioMgr::StreamingSounds_Added.count, 0u);
	// Removing the same stream again must leave one entry, or the pass would delete it twice.
	NStreamingAudioMgr::MnT_RemoveSound(d);
	EXPECT_EQ(NStreamingAudioMgr::StreamingSounds_Removed.count, 1u);
	EXPECT_EQ(Pass(), Calls({"D: Deleted"}));
	EXPECT_EQ(QELTAudioMixer::ActiveBuffers.count, 0u);
}

TEST_F(StreamLists, EveryWayTheManagerLetsAStreamGoHandsItToTheThread)
{
	struct Case
	{
		const char* what;
		// How often the name is loaded before the release: two unloads undo two loads, while
		// DeleteSound lets the stream go whatever the count.
		int loads;
		std::function<void(CounterStream*)> release;
	};
	const Case cases[] = {
	    {"last unload", 2,
	     [](CounterStream*)
	     {
		     Mgr()->UnloadSound(NHashedString("S"));
		     Mgr()->UnloadSound(NHashedString("S"));
	     }},
	    {"unload all", 1, [](CounterStream*) { Mgr()->UnloadAllSounds(); }},
	    {"delete", 2, [](CounterStream* s) { Mgr()->DeleteSound(s); }},
	};
	for (const Case& c : cases)
	{
		CounterStream* s = LoadCounter("S", record, NHashedString("Music"));
		for (int load = 1; load < c.loads; ++load)
			EXPECT_EQ(LoadCounter("S", record), s) << c.what;
		NSoundGroup* music = Mgr()->GetSoundGroup(NHashedString("Music"));
		Pass();
		c.release(s);
		EXPECT_EQ(Mgr()->GetSound(NHashedString("S")), nullptr) << c.what;
		// The group is let go at once, on the main thread; the sound itself lives to the next pass.
		EXPECT_EQ(music->GetMembers().count, 0u) << c.what;
		EXPECT_EQ(s->GetGroup(), nullptr) << c.what;
		EXPECT_EQ(QELTAudioMixer::ActiveBuffers.count, 1u) << c.what;
		EXPECT_EQ(Pass(), Join({"S: Update"}, Removal("S"))) << c.what;
		EXPECT_EQ(QELTAudioMixer::ActiveBuffers.count, 0u) << c.what;
	}
}

TEST_F(StreamLists, AStreamReachesTheThreadOnlyWhenComplete)
{
	CounterStream* s = LoadCounter("S", record, NHashedString("Music"));
	ASSERT_EQ(NStreamingAudioMgr::StreamingSounds_Added.count, 1u);
	EXPECT_EQ(NStreamingAudioMgr::StreamingSounds_Added[0], s);
	ASSERT_NE(s->GetAsset(), nullptr);
	EXPECT_EQ(s->GetGroup(), Mgr()->GetSoundGroup(NHashedString("Music")));
	// The first ring-full is in place before the first pass.
	EXPECT_EQ(RingOf(s), Counting(RING));
	// A second load of the name makes nothing new: its asset is dropped at once.
	EXPECT_EQ(LoadCounter("S", record), s);
	EXPECT_EQ(NStreamingAudioMgr::StreamingSounds_Added.count, 1u);
	EXPECT_EQ(QELTAudioMixer::ActiveBuffers.count, 1u);
}

TEST_F(StreamLists, ShutDownDeletesWhatNoThreadRemovedPendingThenActiveThenAdded)
{
	LoadCounter("A", record);
	LoadCounter("C", record);
	Pass();
	Mgr()->UnloadSound(NHashedString("C"));
	LoadCounter("B", record, NHashedString("Music"));
	Mgr()->ShutDownStreamingSounds();
	// C was waiting for removal and A was active, so both get the full take-down; B was never
	// initialised and is just deleted.
	EXPECT_EQ(record.Take(), Join(Join(Removal("C"), Removal("A")), {"B: Deleted"}));
	EXPECT_EQ(Mgr()->GetSound(NHashedString("A")), nullptr);
	EXPECT_EQ(Mgr()->GetSound(NHashedString("B")), nullptr);
	EXPECT_EQ(Mgr()->GetSoundGroup(NHashedString("Music"))->GetMembers().count, 0u);
	EXPECT_EQ(QELTAudioMixer::ActiveBuffers.count, 0u);
	Mgr()->ShutDownStreamingSounds();
	EXPECT_EQ(record.Take(), Calls());
}

TEST_F(StreamLists, ThePassPeriodLessWorkAndAllowanceIsSleptAtLeastAMillisecond)
{
	struct Case
	{
		float length;
		float fraction;
		float work;
		uint32_t milliseconds;
	};
	// A period of 0.5 s x 0.25 is 125 ms; an allowance of about 16 ms leaves 109, and 62.5 ms of
	// work as well leaves 46. Work of 125 ms or more leaves nothing, hence the minimum of 1. The
	// last row sleeps as 10 s x 0.05 would, 500 ms less the allowance, so 100 and 0 are not used
	// as given.
	const Case cases[] = {
	    {0.5f, 0.25f, 0.0f, 109},  {0.5f, 0.25f, 0.0625f, 46}, {0.5f, 0.25f, 0.125f, 1},
	    {0.5f, 0.25f, 2.0f, 1},    {10.0f, 0.95f, 0.0f, 9484}, {0.05f, 0.05f, 0.0f, 1},
	    {100.0f, 0.0f, 0.0f, 484},
	};
	for (const Case& c : cases)
	{
		Mgr()->SetStreamLength(c.length);
		Mgr()->SetStreamUpdatePercent(c.fraction);
		EXPECT_EQ(NStreamingAudioMgr::MsT_SleepMilliseconds(c.work), c.milliseconds)
		    << c.length << " s x " << c.fraction << " after " << c.work << " s";
	}
}
} // namespace
