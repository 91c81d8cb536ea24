#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <thread>

#include "CallRecord.h"
#include "CounterAsset.h"
#include "CounterStream.h"
#include "FreshAudioMgr.h"
#include "LogCapture.h"
#include "NStreamingAudioMgr.h"
#include "NThreadTagger.h"
#include "WaitFor.h"

namespace
{
// The real music thread, on SDL's dummy audio driver.
class MusicThread : public FreshAudioMgr
{
protected:
	static void Init()
	{
		NUtilVector<NHashedString> warnings;
		Mgr()->init(nullptr, warnings);
	}

	static bool Listed()
	{
		std::string const threads = NThreadTagger::GetInstance()->GetDebugThreadDetails().GetText();
		return threads.find("Music Thread [") != std::string::npos;
	}

	// Whether another thread could take the manager mutex just now. Only a "no" is certain: the
	// music thread may hold it whenever it runs.
	static bool MutexFree()
	{
		bool taken = false;
		std::thread other(
		    [&taken]
		    {
			    taken = SDL_TryLockMutex(NStreamingAudioMgr::hStreamingMgrMutex) == 0;
			    if (taken)
				    SDL_UnlockMutex(NStreamingAudioMgr::hStreamingMgrMutex);
		    });
		other.join();
		return taken;
	}

	bool Initialised(const char* name) { return record.Count(std::string(name) + ": Init") == 1; }

	CallRecord record;
};

TEST_F(MusicThread, WaitsForPostInitThenServesStreamsWhileListedByName)
{
	Mgr()->SetStreamLength(0.25f);
	Init();
	ASSERT_TRUE(Mgr()->HasDevice()) << SDL_GetError();
	EXPECT_TRUE(Listed());
	// Until postinit the main thread keeps the lists' lock, so no pass can begin.
	EXPECT_FALSE(MutexFree());
	CounterStream* a = LoadCounter("A", record);
	a->Play(true);
	record.Add("postinit");
	Mgr()->postinit();
	ASSERT_TRUE(WaitFor([&] { return Initialised("A"); }));
	EXPECT_LT(record.IndexOf("postinit"), record.IndexOf("A: Init"));
	EXPECT_NE(record.ThreadOf("A: Init"), SDL_ThreadID());

	// The device plays the ring and the thread refills it behind the device, ring after ring.
	CounterAsset& source = a->Source();
	uint64_t const ring = 11025;
	EXPECT_TRUE(WaitFor([&] { return source.Written() > 3 * ring; }));
	Mgr()->UnloadSound(NHashedString("A"));
	ASSERT_TRUE(WaitFor([&] { return record.Count("A: Deleted") == 1; }));
	EXPECT_NE(record.ThreadOf("A: Deleted"), SDL_ThreadID());
	EXPECT_LT(record.IndexOf("A: Deinit"), record.IndexOf("A: Deleted"));

	Mgr()->ShutDownStreamingSounds();
	EXPECT_FALSE(Listed());
}

TEST_F(MusicThread, RemovalsQueuedJustBeforeQuitAreDoneBeforeItReportsSafe)
{
	Init();
	Mgr()->postinit();
	LoadCounter("A", record);
	ASSERT_TRUE(WaitFor([&] { return Initialised("A"); }));
	Mgr()->UnloadSound(NHashedString("A"));
	LoadCounter("B", record);
	NStreamingAudioMgr::MnT_Deinit();
	ASSERT_TRUE(WaitFor(NStreamingAudioMgr::MnT_SafeToDelete));
	EXPECT_EQ(record.Count("A: Deleted"), 1);
	EXPECT_NE(record.ThreadOf("A: Deleted"), SDL_ThreadID());
	// Still loaded, B is left to the manager, which deletes it once the thread has ended.
	EXPECT_EQ(record.Count("B: Deleted"), 0);
	Mgr()->ShutDownStreamingSounds();
	EXPECT_EQ(record.Count("B: Deleted"), 1);
	EXPECT_EQ(record.ThreadOf("B: Deleted"), SDL_ThreadID());
	EXPECT_EQ(Mgr()->GetSound(NHashedString("B")), nullptr);
}

TEST_F(MusicThread, StartsAndStopsAgainAndAgainWithOrWithoutPostInit)
{
	// The shortest period: passes follow each other a millisecond apart.
	Mgr()->SetStreamLength(0.05f);
	Mgr()->SetStreamUpdatePercent(0.05f);
	int const threads = NThreadTagger::GetInstance()->GetThreadCount();
	for (int cycle = 0; cycle < 40; ++cycle)
	{
		Init();
		std::string const name = "S" + std::to_string(cycle);
		CounterStream* s = LoadCounter(name.c_str(), record);
		switch (cycle % 4)
		{
		case 0:
			// Shut down before postinit: the thread is released for one last pass.
			break;
		case 1:
			Mgr()->postinit();
			s->Play(true);
			break;
		case 2:
			Mgr()->postinit();
			ASSERT_TRUE(WaitFor([&] { return Initialised(name.c_str()); })) << cycle;
			Mgr()->UnloadSound(NHashedString(name.c_str()));
			break;
		default:
			Mgr()->postinit();
			s->Play(false);
			ASSERT_TRUE(WaitFor([&] { return Initialised(name.c_str()); })) << cycle;
			break;
		}
		Mgr()->ShutDownStreamingSounds();
		EXPECT_EQ(record.Count(name + ": Deleted"), 1) << cycle;
		// Whoever deleted it, a stream that was initialised was deinitialised.
		EXPECT_EQ(record.Count(name + ": Init"), record.Count(name + ": Deinit")) << cycle;
		EXPECT_EQ(NThreadTagger::GetInstance()->GetThreadCount(), threads) << cycle;
		EXPECT_EQ(QELTAudioMixer::ActiveBuffers.count, 0u) << cycle;
	}
}

TEST_F(MusicThread, WhenItCannotStartNothingWaitsAndStreamsAreDeletedHere)
{
	for (bool postinit : {true, false})
	{
		int const threads = NThreadTagger::GetInstance()->GetThreadCount();
		// No platform thread can have a stack this large.
		SDL_SetHint(SDL_HINT_THREAD_STACK_SIZE, "4611686018427387904");
		{
			LogCapture log;
			Init();
			SDL_ResetHint(SDL_HINT_THREAD_STACK_SIZE);
			EXPECT_NE(log.Text().find("cannot start the music thread"), std::string::npos) << log.Text();
		}
		EXPECT_EQ(NThreadTagger::GetInstance()->GetThreadCount(), threads);
		if (postinit)
			Mgr()->postinit();
		CounterStream* s = LoadCounter("S", record);
		s->Play(true);
		Mgr()->ShutDownStreamingSounds();
		EXPECT_EQ(record.Count("S: Deleted"), 1) << postinit;
		EXPECT_EQ(record.ThreadOf("S: Deleted"), SDL_ThreadID()) << postinit;
		EXPECT_EQ(record.Count("S: Init"), 0) << postinit;
		record.Take();
		Mgr()->deinit();
	}
}
} // namespace
