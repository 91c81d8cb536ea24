/*
 * Checks the registry that gives threads names and knows which one is the main thread. The fixture
 * makes a new registry on the test's thread, and tests start Worker threads through
 * CreateTaggedThread. Each worker records what the registry says about it, posts started and
 * blocks on release, so its tag can be examined while its function is still running.
 * Worker::Finish then lets it return and joins it, which must happen before the Worker object is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <string>

#include "NThreadTagger.h"

namespace
{
// Each test gets a fresh registry, made on the test's (main) thread.
class NThreadTaggerTest : public testing::Test
{
protected:
	void SetUp() override
	{
		saved = NThreadTagger::Instance;
		// The mutex is a separate static, so it is saved and restored together with the registry
		// it belongs to.
		savedMutex = NThreadTagger::hTaggerMutex;
		NThreadTagger::Instance = nullptr;
		// The thread that makes the registry becomes its main thread, so this call has to run here
		// and not in a worker.
		tagger = NThreadTagger::GetInstance();
	}

	void TearDown() override
	{
		delete NThreadTagger::Instance;
		NThreadTagger::Instance = saved;
		NThreadTagger::hTaggerMutex = savedMutex;
	}

	static std::string Named(const char* name, unsigned int id)
	{
		char text[128];
		// The id is cast and printed as signed, so one above INT_MAX would appear negative.
		snprintf(text, sizeof(text), "%s [%d]", name, (int)id);
		return text;
	}

	NThreadTagger* tagger = nullptr;

private:
	NThreadTagger* saved = nullptr;
	SDL_mutex* savedMutex = nullptr;
};

// A worker that records what the registry says about it, then waits to be released.
struct Worker
{
	// Both semaphores start at zero, so a wait blocks until the other side posts, whichever thread
	// gets there first.
	SDL_sem* started = SDL_CreateSemaphore(0);
	SDL_sem* release = SDL_CreateSemaphore(0);
	unsigned int id = 0;
	std::string ownName;
	bool ownIsMain = true;

	~Worker()
	{
		SDL_DestroySemaphore(started);
		SDL_DestroySemaphore(release);
	}

	static int Run(void* data)
	{
		Worker* worker = static_cast<Worker*>(data);
		worker->id = (unsigned int)SDL_ThreadID();
		// Passing 0 asks about the calling thread.
		const char* name = NThreadTagger::GetInstance()->GetThreadName(0).getString();
		worker->ownName = name ? name : "";
		worker->ownIsMain = NThreadTagger::GetInstance()->IsMainThread(0);
		// Posted after the fields are filled in, so the test may read them once its wait on
		// started returns.
		SDL_SemPost(worker->started);
		SDL_SemWait(worker->release);
		// A recognizable value, so the test can see that the thread function's result comes
		// through the tagged start to SDL_WaitThread.
		return 42;
	}

	// Lets the worker return and waits until its thread has ended.
	static int Finish(Worker& worker, SDL_Thread* thread)
	{
		SDL_SemPost(worker.release);
		int status = 0;
		SDL_WaitThread(thread, &status);
		return status;
	}
};
} // namespace

TEST_F(NThreadTaggerTest, CreatorIsTheMainThread)
{
	unsigned int self = (unsigned int)SDL_ThreadID();
	EXPECT_EQ(tagger->GetThreadCount(), 1);
	EXPECT_TRUE(tagger->IsMainThread(0));
	EXPECT_TRUE(tagger->IsMainThread(self));
	EXPECT_STREQ(tagger->GetThreadName(0).getString(), Named("Main Thread", self).c_str());
	// The main thread alone does not count as an active thread, although it is in the list.
	EXPECT_FALSE(NThreadTagger::ThreadsAreActive());
}

TEST_F(NThreadTaggerTest, StartedThreadIsNamedAndListedWhileItsFunctionRuns)
{
	const struct
	{
		// SDL gets the given name with a " [QELT 0]" suffix, while the registry keeps the name
		// with the thread id. A null name becomes "Unnamed Thread" in both.
		const char* given;
		const char* sdlName;
		const char* tagName;
	} cases[] = {
	    {"Worker", "Worker [QELT 0]", "Worker"},
	    {nullptr, "Unnamed Thread [QELT 0]", "Unnamed Thread"},
	};
	for (const auto& c : cases)
	{
		Worker worker;
		SDL_Thread* thread = tagger->CreateTaggedThread(Worker::Run, &worker, c.given);
		ASSERT_NE(thread, nullptr);
		SDL_SemWait(worker.started);
		EXPECT_STREQ(SDL_GetThreadName(thread), c.sdlName);
		EXPECT_EQ(worker.ownName, Named(c.tagName, worker.id));
		EXPECT_STREQ(tagger->GetThreadName(worker.id).getString(), Named(c.tagName, worker.id).c_str());
		EXPECT_FALSE(worker.ownIsMain);
		EXPECT_EQ(tagger->GetThreadCount(), 2);
		EXPECT_TRUE(NThreadTagger::ThreadsAreActive());
		EXPECT_EQ(Worker::Finish(worker, thread), 42);
		// The tag is already gone when the join returns, so the count falls from 2 to 1.
		EXPECT_EQ(tagger->GetThreadCount(), 1);
		EXPECT_FALSE(NThreadTagger::ThreadsAreActive());
	}
}

TEST_F(NThreadTaggerTest, DebugDetailsListEveryThreadInIdOrderWithMarks)
{
	Worker worker;
	SDL_Thread* thread = tagger->CreateTaggedThread(Worker::Run, &worker, "Worker");
	SDL_SemWait(worker.started);
	unsigned int self = (unsigned int)SDL_ThreadID();
	std::string mainLine = Named("Main Thread", self) + " (MAIN) (CURRENT)\n";
	std::string workerLine = Named("Worker", worker.id) + "\n";
	// The system hands out the ids, so either thread may come first; the expected text follows the
	// comparison.
	std::string expected = self < worker.id ? mainLine + workerLine : workerLine + mainLine;
	EXPECT_STREQ(tagger->GetDebugThreadDetails().GetText(), expected.c_str());

	char* details = NThreadTagger::AllocThreadDetails();
	// This listing puts the line break before each entry and leaves out the (MAIN) and (CURRENT)
	// marks.
	std::string names = self < worker.id
	                        ? "\n" + Named("Main Thread", self) + "\n" + Named("Worker", worker.id)
	                        : "\n" + Named("Worker", worker.id) + "\n" + Named("Main Thread", self);
	EXPECT_EQ(std::string(details), "Thread tagger:" + names);
	// The caller owns the returned array and must free it with delete[].
	delete[] details;
	Worker::Finish(worker, thread);
}

TEST_F(NThreadTaggerTest, AfterShutDownNothingIsActive)
{
	delete NThreadTagger::Instance;
	EXPECT_EQ(NThreadTagger::Instance, nullptr);
	EXPECT_FALSE(NThreadTagger::ThreadsAreActive());
	char* details = NThreadTagger::AllocThreadDetails();
	EXPECT_STREQ(details, "Thread tagger: Shut down.");
	delete[] details;
}

TEST_F(NThreadTaggerTest, UntaggedThreadsAreNotAddedByLookups)
{
	tagger->UntagMainThread();
	EXPECT_EQ(tagger->GetThreadCount(), 0);
	EXPECT_FALSE(tagger->IsMainThread(0));
	// An unknown thread gets an empty name, and asking must not add it: the count is still 0
	// afterwards.
	EXPECT_EQ(tagger->GetThreadName(0), NHashedString());
	EXPECT_EQ(tagger->GetThreadName(12345), NHashedString());
	EXPECT_EQ(tagger->GetThreadCount(), 0);
	tagger->TagMainThread();
	EXPECT_TRUE(tagger->IsMainThread(0));
}

TEST_F(NThreadTaggerTest, LongNamesAndLongListingsAreCutToTheirBuffers)
{
	std::string longName(400, 'w');
	Worker worker;
	SDL_Thread* thread = tagger->CreateTaggedThread(Worker::Run, &worker, longName.c_str());
	ASSERT_NE(thread, nullptr);
	SDL_SemWait(worker.started);
	// One place of each buffer goes to the terminator. The 400 characters fill both buffers, so
	// neither the SDL suffix nor the id in brackets fits.
	EXPECT_EQ(std::string(SDL_GetThreadName(thread)), longName.substr(0, NThreadTagger::PreNameSize - 1));
	EXPECT_EQ(worker.ownName, longName.substr(0, NThreadTag::NameSize - 1));

	// With the first worker and the main thread this makes 14 entries, 13 of them with names cut
	// at the limit, enough to overfill the details buffer.
	const int extra = 12;
	Worker workers[extra];
	SDL_Thread* threads[extra];
	for (int i = 0; i < extra; ++i)
	{
		threads[i] = tagger->CreateTaggedThread(Worker::Run, &workers[i], longName.c_str());
		SDL_SemWait(workers[i].started);
	}
	char* details = NThreadTagger::AllocThreadDetails();
	EXPECT_EQ(std::string(details).size(), (size_t)NThreadTagger::AllocThreadDetailsSize - 1);
	EXPECT_EQ(std::string(details).rfind("Thread tagger:\n", 0), 0u);
	delete[] details;
	// All workers must be joined before the array leaves scope, since its destructors destroy the
	// semaphores they wait on.
	for (int i = 0; i < extra; ++i)
	{
		Worker::Finish(workers[i], threads[i]);
	}
	Worker::Finish(worker, thread);
	EXPECT_EQ(tagger->GetThreadCount(), 1);
}
