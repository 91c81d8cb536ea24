/*
 * Checks how the subroutine manager starts, looks up, orders and finishes subroutines outside its
 * update passes. The tests hand it subroutines that append their start, end and deletion to one
 * shared string, so a single comparison covers both what happened and in which order. The manager
 * is reached through a static instance that TearDown deletes, which keeps one test's subroutines
 * out of the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "NSubroutine.h"
#include "NSubroutineMgr.h"

namespace
{
// A subroutine that writes what happens to it into a shared journal.
class JournalSubroutine : public NSubroutine
{
public:
	JournalSubroutine(std::string& journal, const char* tag, bool record = true)
	    : journal(journal), tag(tag), record(record)
	{
	}
	~JournalSubroutine() override { journal += tag + " deleted;"; }

	void Init() override { journal += tag + " init;"; }
	void Deinit() override
	{
		// Written before the callback runs, so whatever the callback sets off appears after this
		// entry.
		journal += tag + " deinit;";
		if (onDeinit)
			onDeinit();
	}
	bool NeedsRecord() override { return record; }

	// Refers to the fixture's string, which must outlive the subroutine because even the
	// destructor writes to it.
	std::string& journal;
	std::string tag;
	bool record;
	std::function<void()> onDeinit;
};

const NHashedString Intro("Intro");
} // namespace

class NSubroutineMgrTest : public testing::Test
{
protected:
	// Runs while the journal member still exists; subroutines left running are deleted with the
	// manager and write their last entries then.
	void TearDown() override { delete NSubroutineMgr::Instance; }

	NSubroutineMgr* manager = NSubroutineMgr::GetInstance();
	std::string journal;
};

TEST_F(NSubroutineMgrTest, ANameRunsOnceAndANamelessSubroutineNever)
{
	JournalSubroutine* own = new JournalSubroutine(journal, "own");
	own->name = Intro;
	// With an empty name and a priority of -1, the manager falls back on the name and priority the
	// subroutine carries itself.
	manager->RunSubroutine(own, NHashedString(), -1);
	manager->RunSubroutine(new JournalSubroutine(journal, "second"), Intro, 3);
	manager->RunSubroutine(new JournalSubroutine(journal, "nameless"), NHashedString(), 3);
	manager->RunSubroutine(nullptr, NHashedString("Nothing"), 0);
	// A refused subroutine is deleted without Init or Deinit, so a caller must not use the pointer
	// after RunSubroutine unless it knows the start succeeded.
	EXPECT_EQ(journal, "own init;second deleted;nameless deleted;");
	EXPECT_TRUE(manager->IsSubroutineRunning(Intro));
	EXPECT_EQ(manager->records.count, 1u);
	manager->FinishSubroutine(NHashedString("Unknown"));
	manager->FinishSubroutine(Intro);
	EXPECT_EQ(journal, "own init;second deleted;nameless deleted;own deinit;own deleted;");
	EXPECT_FALSE(manager->IsSubroutineRunning(Intro));
}

TEST_F(NSubroutineMgrTest, OneThatNeedsNoRecordEndsInItsStart)
{
	// Init, Deinit and the deletion all happen inside this call, so the pointer is already dead
	// when it returns.
	manager->RunSubroutine(new JournalSubroutine(journal, "flash", false), Intro, 0);
	EXPECT_EQ(journal, "flash init;flash deinit;flash deleted;");
	EXPECT_FALSE(manager->IsSubroutineRunning(Intro));
}

TEST_F(NSubroutineMgrTest, InputIsBlockedWhileAnyRunningSubroutineBlocksIt)
{
	EXPECT_FALSE(manager->IsBlockingInput());
	manager->RunSubroutine(new JournalSubroutine(journal, "fade"), NHashedString("Fade"), 0);
	EXPECT_FALSE(manager->IsBlockingInput());
	JournalSubroutine* cutscene = new JournalSubroutine(journal, "cutscene");
	cutscene->blocksInput = true;
	manager->RunSubroutine(cutscene, NHashedString("Cutscene"), 5);
	EXPECT_TRUE(manager->IsBlockingInput());
	// Blocking follows from what is running now: the fade goes on, but it does not block, so input
	// is free again.
	manager->FinishSubroutine(NHashedString("Cutscene"));
	EXPECT_FALSE(manager->IsBlockingInput());
}

TEST_F(NSubroutineMgrTest, RecordsKeepAscendingPriority)
{
	// The largest priority is compared, not subtracted, against the own -1.
	const int priorities[] = {7, -3, std::numeric_limits<int>::max(), 2, 7, 0};
	const char* names[] = {"a", "b", "c", "d", "e", "f"};
	for (int i = 0; i < 6; ++i)
		manager->RunSubroutine(new JournalSubroutine(journal, names[i]), NHashedString(names[i]),
		                       priorities[i]);
	ASSERT_EQ(manager->records.count, 6u);
	// The order is b (-1), f (0), d (2), a and e (7 each), c (the maximum). Equal neighbours pass,
	// so the order of a and e is left open.
	for (unsigned int i = 1; i < manager->records.count; ++i)
		EXPECT_LE(manager->records[i - 1]->priority, manager->records[i]->priority);
	EXPECT_EQ(manager->records[0]->name, NHashedString("b"))
	    << "a negative priority takes the subroutine's own, -1";
	EXPECT_EQ(manager->records[0]->priority, -1);
	EXPECT_EQ(manager->records[5]->name, NHashedString("c"));
}

TEST_F(NSubroutineMgrTest, StartsAskedForWhileFinishingWaitUntilTheFinishIsOver)
{
	// In each case the door's Deinit asks for the title to start. Finishing by name leaves the
	// wipe running, which is why it is absent from that text.
	const struct
	{
		const char* what;
		std::function<void(NSubroutineMgr&)> finish;
		const char* journal;
		bool titleRuns;
	} cases[] = {
	    {"finishing all", [](NSubroutineMgr& m) { m.FinishAllSubroutines(); },
	     "door deinit;door deleted;wipe deinit;wipe deleted;title init;", true},
	    {"finishing by name", [](NSubroutineMgr& m) { m.FinishSubroutine(NHashedString("Door")); },
	     "door deinit;door deleted;title init;", true},
	    // At shut-down what a Deinit starts is ended as well, and nothing is left behind.
	    {"shutting down", [](NSubroutineMgr& m) { delete &m; },
	     "door deinit;door deleted;wipe deinit;wipe deleted;title init;title deinit;title deleted;", false},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		delete NSubroutineMgr::Instance;
		manager = NSubroutineMgr::GetInstance();
		journal.clear();
		JournalSubroutine* door = new JournalSubroutine(journal, "door");
		door->onDeinit = [&]
		{
			JournalSubroutine* title = new JournalSubroutine(journal, "title");
			title->name = NHashedString("Title");
			// The start's own name is taken when the start is performed.
			NSubroutineMgr::GetInstance()->RunSubroutine(title, NHashedString(), -1);
		};
		manager->RunSubroutine(door, NHashedString("Door"), 0);
		manager->RunSubroutine(new JournalSubroutine(journal, "wipe"), NHashedString("Wipe"), 1);
		// Drops the init entries of the door and the wipe, so the expected text covers the finish
		// alone.
		journal.clear();
		c.finish(*manager);
		EXPECT_EQ(journal, c.journal);
		// After the shut-down case the manager member points to a deleted object and must not be
		// used; the next fixture step goes through the static instance.
		if (c.titleRuns)
		{
			EXPECT_TRUE(manager->IsSubroutineRunning(NHashedString("Title")));
			// An empty queue shows that the start was carried out and taken off the list, not
			// merely carried out.
			EXPECT_EQ(manager->deferred.count, 0u);
		}
	}
}

TEST_F(NSubroutineMgrTest, LookupsFindTheRunningSubroutineByName)
{
	JournalSubroutine* door = new JournalSubroutine(journal, "door");
	manager->RunSubroutine(door, NHashedString("Door"), 4);
	EXPECT_EQ(manager->GetSubroutine(NHashedString("Door")), door);
	ASSERT_NE(manager->GetRecordWithName(NHashedString("Door")), nullptr);
	// The record holds the priority passed at the start, 4, which need not be the subroutine's
	// own.
	EXPECT_EQ(manager->GetRecordWithName(NHashedString("Door"))->priority, 4);
	EXPECT_EQ(manager->GetSubroutine(NHashedString("Wipe")), nullptr);
	EXPECT_EQ(manager->GetRecordWithName(NHashedString("Wipe")), nullptr);
	manager->FinishSubroutine(NHashedString("Door"));
	EXPECT_EQ(manager->GetSubroutine(NHashedString("Door")), nullptr);
}

TEST_F(NSubroutineMgrTest, TheFarthestApartOwnPrioritiesStillSortAscending)
{
	// Subtracting the minimum from 0 or from the maximum overflows an int, so a comparison by
	// difference could sort these wrongly. The two smallest values are one apart, too close for a
	// float to tell.
	const int priorities[] = {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 0,
	                          std::numeric_limits<int>::min() + 1};
	const char* names[] = {"max", "min", "zero", "almost min"};
	for (int i = 0; i < 4; ++i)
	{
		JournalSubroutine* subroutine = new JournalSubroutine(journal, names[i]);
		subroutine->priority = priorities[i];
		// A negative argument selects the subroutine's own priority, which is how values as low as
		// the minimum reach the records.
		manager->RunSubroutine(subroutine, NHashedString(names[i]), -1);
	}
	ASSERT_EQ(manager->records.count, 4u);
	EXPECT_EQ(manager->records[0]->name, NHashedString("min"));
	EXPECT_EQ(manager->records[1]->name, NHashedString("almost min"));
	EXPECT_EQ(manager->records[2]->name, NHashedString("zero"));
	EXPECT_EQ(manager->records[3]->name, NHashedString("max"));
}
