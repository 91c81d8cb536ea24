/*
 * Checks the manager's two update passes: the engine pass drives subroutines that do not run in
 * game time, the game pass those that do, each in ascending priority. Every update writes its time
 * and delta into a shared string, so the tests can see who ran, when and with which clock. The
 * steps are binary fractions such as 0.25, so the elapsed times add up exactly and can be compared
 * for equality.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "NSubroutineMgr.h"
#include "NTimedSubroutine.h"

namespace
{
// A timed subroutine that writes its updates and its end into a shared journal, and may act
// during an update.
class JournalTimed : public NTimedSubroutine
{
public:
	JournalTimed(std::string& journal, const char* tag, bool gameTime, float seconds = -1.0f)
	    : journal(journal), tag(tag)
	{
		inGameTime = gameTime;
		duration = seconds;
	}
	~JournalTimed() override { journal += tag + " deleted;"; }

	void Init() override
	{
		NTimedSubroutine::Init();
		journal += tag + " init;";
	}
	bool Update(float time, float delta) override
	{
		// The base advances the clock and decides whether to go on before onUpdate acts, so the
		// callback runs after that decision.
		const bool more = NTimedSubroutine::Update(time, delta);
		char line[64];
		// %g drops trailing zeros: 3.0 and 0.5 come out as "3/0.5".
		snprintf(line, sizeof line, " %g/%g;", time, delta);
		journal += tag + line;
		if (onUpdate)
			onUpdate();
		return more;
	}
	void Deinit() override { journal += tag + " deinit;"; }

	std::string& journal;
	std::string tag;
	std::function<void()> onUpdate;
};
} // namespace

class NSubroutinePassesTest : public testing::Test
{
protected:
	void TearDown() override { delete NSubroutineMgr::Instance; }

	void Run(const char* tag, bool gameTime, int priority, float seconds = -1.0f)
	{
		manager->RunSubroutine(new JournalTimed(journal, tag, gameTime, seconds), NHashedString(tag),
		                       priority);
	}

	NSubroutineMgr* manager = NSubroutineMgr::GetInstance();
	std::string journal;
};

TEST_F(NSubroutinePassesTest, EachPassUpdatesItsOwnKindInPriorityOrderWithItsClock)
{
	Run("door", true, 5);
	Run("splash", false, 3);
	Run("fade", false, 1);
	Run("scroll", true, 0);
	journal.clear();
	manager->Update_Engine(3.0f, 0.5f);
	EXPECT_EQ(journal, "fade 3/0.5;splash 3/0.5;");
	journal.clear();
	manager->Update_Game(1.0f, 0.25f);
	EXPECT_EQ(journal, "scroll 1/0.25;door 1/0.25;");
	EXPECT_EQ(manager->records.count, 4u) << "no time limit, no end";
}

TEST_F(NSubroutinePassesTest, ASubroutineEndsRightAfterTheUpdateThatFinishesItAndTheRestStillRun)
{
	Run("first", false, 0, 0.5f);
	Run("second", false, 1, 0.75f);
	Run("third", false, 2);
	journal.clear();
	manager->Update_Engine(0.25f, 0.25f);
	EXPECT_EQ(journal, "first 0.25/0.25;second 0.25/0.25;third 0.25/0.25;");
	journal.clear();
	// The first reaches 0.25 + 0.25 = 0.5, its duration, and is deleted in the middle of the pass;
	// the second must still get exactly one update.
	manager->Update_Engine(0.5f, 0.25f);
	EXPECT_EQ(journal, "first 0.5/0.25;first deinit;first deleted;second 0.5/0.25;third 0.5/0.25;");
	journal.clear();
	manager->Update_Engine(0.75f, 0.25f);
	EXPECT_EQ(journal, "second 0.75/0.25;second deinit;second deleted;third 0.75/0.25;");
	EXPECT_FALSE(manager->IsSubroutineRunning(NHashedString("first")));
	EXPECT_TRUE(manager->IsSubroutineRunning(NHashedString("third")));
}

TEST_F(NSubroutinePassesTest, AStartAskedForDuringAPassWaitsForItsEnd)
{
	JournalTimed* door = new JournalTimed(journal, "door", false);
	door->onUpdate = [&]
	{
		// Without this test the second pass would ask for another wipe, which would be refused and
		// leave a deletion entry in the journal.
		if (!manager->IsSubroutineRunning(NHashedString("wipe")))
			manager->RunSubroutine(new JournalTimed(journal, "wipe", false), NHashedString("wipe"), 9);
	};
	manager->RunSubroutine(door, NHashedString("door"), 0);
	journal.clear();
	manager->Update_Engine(0.0f, 0.125f);
	EXPECT_EQ(journal, "door 0/0.125;wipe init;") << "started after the pass, not updated in it";
	journal.clear();
	manager->Update_Engine(0.125f, 0.125f);
	EXPECT_EQ(journal, "door 0.125/0.125;wipe 0.125/0.125;");
}

TEST_F(NSubroutinePassesTest, ATimedSubroutineRunsForItsDuration)
{
	// An updatesToEnd of -1 means it never ends by itself; 0 means it is over before RunSubroutine
	// returns.
	const struct
	{
		const char* what;
		float duration;
		bool recorded;
		int updatesToEnd;
	} cases[] = {
	    {"no time limit", -1.0f, true, -1},
	    {"no duration: only its start and end", 0.0f, false, 0},
	    {"too short to keep", 0.00005f, false, 0},
	    {"half a second in quarters", 0.5f, true, 2},
	    {"a moment: one update of any length", 0.001f, true, 1},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		JournalTimed* timed = new JournalTimed(journal, "timed", false, c.duration);
		manager->RunSubroutine(timed, NHashedString("timed"), 0);
		ASSERT_EQ(manager->IsSubroutineRunning(NHashedString("timed")), c.recorded);
		// The running check comes before each use of timed, because the manager deletes the object
		// when it ends. The cap of 8 updates stops the case without a limit.
		for (int update = 1; update <= 8 && manager->IsSubroutineRunning(NHashedString("timed")); ++update)
		{
			// Read before the update, after which timed may be gone. For half a second, the second
			// update starts from 0.25 and ends it.
			const float before = timed->GetElapsedTime();
			manager->Update_Engine(0.0f, 0.25f);
			if (!manager->IsSubroutineRunning(NHashedString("timed")))
			{
				EXPECT_EQ(update, c.updatesToEnd);
				EXPECT_GE(before + 0.25f, c.duration);
			}
			else
			{
				EXPECT_EQ(timed->GetElapsedTime(), before + 0.25f);
			}
		}
		EXPECT_EQ(manager->IsSubroutineRunning(NHashedString("timed")), c.updatesToEnd < 0);
		// Ends the unlimited one, whose name would otherwise cause the next case to be refused.
		manager->FinishAllSubroutines();
	}
}

TEST_F(NSubroutinePassesTest, StartingATimedSubroutineRestartsItsClock)
{
	// Lives on the stack and is updated directly, since the manager would delete what it is given.
	JournalTimed timed(journal, "timed", false, 1.0f);
	timed.Update(0.0f, 0.75f);
	EXPECT_EQ(timed.GetElapsedTime(), 0.75f);
	timed.Init();
	EXPECT_EQ(timed.GetElapsedTime(), 0.0f);
	EXPECT_TRUE(timed.Update(0.0f, 0.75f)) << "0.75 of 1 second";
	// 0.75 + 0.25 is exactly the duration, so reaching the limit is enough to finish.
	EXPECT_FALSE(timed.Update(0.0f, 0.25f));
	EXPECT_TRUE(timed.finished);
}
