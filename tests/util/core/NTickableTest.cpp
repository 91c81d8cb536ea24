/*
 * Checks the manager that calls registered objects each frame in two phases, calculate and then
 * commit, by group and ascending priority. A Recorder joins its groups' lists on construction,
 * leaves them on destruction, and appends each call to the shared gCalls, which tests compare with
 * the expected sequence. Its onCalc hook lets a test change the lists or flags in the middle of a
 * phase. The fixture gives each test an empty manager and log, and fixes the random seed because
 * the presort draws its pivots from rand().
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "NTickableEngine.h"
#include "NTickableGameFixed.h"
#include "NTickableManager.h"
#include "QuickSort.h"

namespace
{
// Every call of every entry, in order, as "<name>:<phase><mask>".
std::vector<std::string> gCalls;

class Recorder : public NTickableBase
{
public:
	Recorder(const char* name, unsigned char groups, int priority = 0) : NTickableBase(groups), name(name)
	{
		// The base constructor has already registered the entry, so the priority affects its place
		// only from the next presort on.
		SetPriority(priority);
	}

	void Tick_CalcUpdate(float time, unsigned char mask) override
	{
		lastTime = time;
		gCalls.push_back(name + ":calc" + std::to_string(mask));
		// The hook must stay the last step: it may delete this recorder, after which no member can
		// be touched.
		if (onCalc)
		{
			onCalc(this);
		}
	}

	void Tick_CommitUpdate(float, unsigned char mask) override
	{
		gCalls.push_back(name + ":commit" + std::to_string(mask));
	}

	std::string name;
	float lastTime = 0.0f;
	void (*onCalc)(Recorder*) = nullptr;
	// The entry that a hook acts on; hooks are plain function pointers and cannot capture it.
	Recorder* other = nullptr;
};

// Each test starts from empty tick lists and puts the process's manager back after.
class NTickableTest : public testing::Test
{
protected:
	void SetUp() override
	{
		saved = NTickableManager::Instance;
		NTickableManager::Instance = nullptr;
		gCalls.clear();
		srand(7);
	}

	void TearDown() override
	{
		delete NTickableManager::Instance;
		NTickableManager::Instance = saved;
	}

	static void Tick(unsigned char mask, float time = 0.5f)
	{
		NTickableManager* manager = NTickableManager::GetInstance();
		// Sorting comes first, and every calculate call is made before the first commit call.
		manager->Tick_Presort(mask);
		manager->Tick_CalcUpdate(time, mask);
		manager->Tick_CommitUpdate(time, mask);
	}

	// The index follows the group's bit: 0 for Engine (mask 1), 1 for Game (mask 2), 2 for Render
	// (mask 4).
	static NUtilVector<NTickableBase*>& List(int index)
	{
		return NTickableManager::GetInstance()->lists[index];
	}

	NTickableManager* saved = nullptr;
};

using Calls = std::vector<std::string>;
} // namespace

TEST_F(NTickableTest, PresortTicksByAscendingPriorityCalculateBeforeCommit)
{
	Recorder five("five", NTickGroup_Game, 5);
	Recorder minusOne("minusOne", NTickGroup_Game, -1);
	Recorder zero("zero", NTickGroup_Game, 0);
	Tick(NTickGroup_Game, 0.25f);
	EXPECT_EQ(gCalls, (Calls{"minusOne:calc2", "zero:calc2", "five:calc2", "minusOne:commit2", "zero:commit2",
	                         "five:commit2"}));
	EXPECT_EQ(five.lastTime, 0.25f);
}

TEST_F(NTickableTest, ExtremePrioritiesStillSortInOrder)
{
	// Comparing by subtraction would overflow here, as INT_MAX - INT_MIN does not fit in an int.
	Recorder high("high", NTickGroup_Engine, INT_MAX);
	Recorder low("low", NTickGroup_Engine, INT_MIN);
	Recorder middle("middle", NTickGroup_Engine, 1);
	NTickableManager::GetInstance()->Tick_Presort(NTickGroup_Engine);
	NTickableManager::GetInstance()->Tick_CalcUpdate(0.0f, NTickGroup_Engine);
	EXPECT_EQ(gCalls, (Calls{"low:calc1", "middle:calc1", "high:calc1"}));
}

// Runs replay from the rand() sequence: the presort must leave equal priorities in the order, and
// draw as many pivots, as sorting the entries by their priorities does.
TEST_F(NTickableTest, PresortOrdersEqualPrioritiesAsSortingTheEntriesByPriorityDoes)
{
	std::vector<std::unique_ptr<Recorder>> entries;
	std::vector<NTickableBase*> expected;
	for (int i = 0; i < 40; ++i)
	{
		// Gives one very low entry (3), one high (30), priority 2 for the multiples of 7, and 0
		// for the rest, so most of the order is decided among equals.
		const int priority = i == 3 ? -10000 : i == 30 ? 100 : i % 7 == 0 ? 2 : 0;
		entries.push_back(std::make_unique<Recorder>(std::to_string(i).c_str(), NTickGroup_Game, priority));
		expected.push_back(entries.back().get());
	}
	srand(11);
	QuickSort(
	    expected.data(), static_cast<unsigned int>(expected.size()),
	    [](NTickableBase* const* a, NTickableBase* const* b, void*)
	    { return ((*a)->GetPriority() > (*b)->GetPriority()) - ((*a)->GetPriority() < (*b)->GetPriority()); },
	    nullptr);
	// The next number after the sort shows how far the sequence has moved. The presort, started
	// from the same seed, must leave it at the same place, or a replayed run would diverge from
	// here on.
	const int nextAfterSort = rand();
	srand(11);
	NTickableManager::GetInstance()->Tick_Presort(NTickGroup_Game);
	EXPECT_EQ(rand(), nextAfterSort);
	const NUtilVector<NTickableBase*>& sorted = List(1);
	ASSERT_EQ(sorted.count, expected.size());
	for (unsigned int i = 0; i < sorted.count; ++i)
		EXPECT_EQ(sorted[i], expected[i]) << "place " << i;
}

TEST_F(NTickableTest, SuppressedEntryGetsNeitherPhase)
{
	Recorder quiet("quiet", NTickGroup_Game);
	Recorder loud("loud", NTickGroup_Game, 1);
	quiet.SetSuppressTick(true);
	Tick(NTickGroup_Game);
	EXPECT_EQ(gCalls, (Calls{"loud:calc2", "loud:commit2"}));
}

TEST_F(NTickableTest, SuppressFlagIsJudgedWhenTheEntrysTurnComes)
{
	Recorder waker("waker", NTickGroup_Game, 0);
	Recorder sleeper("sleeper", NTickGroup_Game, 1);
	// The sleeper is suppressed when the phase begins, but the waker runs first and clears the
	// flag, so the sleeper still gets both calls.
	sleeper.SetSuppressTick(true);
	waker.other = &sleeper;
	waker.onCalc = [](Recorder* self) { self->other->SetSuppressTick(false); };
	Tick(NTickGroup_Game);
	EXPECT_EQ(gCalls, (Calls{"waker:calc2", "sleeper:calc2", "waker:commit2", "sleeper:commit2"}));
}

TEST_F(NTickableTest, EntryLeavingDuringAPhaseDoesNotMakeTheNextOneBeSkipped)
{
	struct Case
	{
		const char* what;
		void (*onCalc)(Recorder*);
		Calls expected;
	};
	// Either removal shifts the later entries down while b is being called, and c must still get
	// its turn. The removed entry keeps the calculate call it already had but gets no commit.
	const Case cases[] = {
	    {"unregisters itself",
	     [](Recorder* self) { NTickableManager::GetInstance()->Unregister(self, self->tickGroups); },
	     {"a:calc2", "b:calc2", "c:calc2", "a:commit2", "c:commit2"}},
	    {"unregisters an earlier entry",
	     [](Recorder* self) { NTickableManager::GetInstance()->Unregister(self->other, NTickGroup_Game); },
	     {"a:calc2", "b:calc2", "c:calc2", "b:commit2", "c:commit2"}},
	};
	for (const Case& c : cases)
	{
		gCalls.clear();
		Recorder a("a", NTickGroup_Game, 0);
		Recorder b("b", NTickGroup_Game, 1);
		Recorder c3("c", NTickGroup_Game, 2);
		b.other = &a;
		b.onCalc = c.onCalc;
		Tick(NTickGroup_Game);
		EXPECT_EQ(gCalls, c.expected) << c.what;
		// One of the two has already left during the tick; taking it out again does nothing, so
		// only c remains.
		NTickableManager::GetInstance()->Unregister(&a, NTickGroup_Game);
		NTickableManager::GetInstance()->Unregister(&b, NTickGroup_Game);
		EXPECT_EQ(List(1).count, 1u) << c.what;
	}
}

TEST_F(NTickableTest, EntryDeletedDuringAPhaseIsNeverCalledAgain)
{
	Recorder* first = new Recorder("first", NTickGroup_Game, 0);
	Recorder* victim = new Recorder("victim", NTickGroup_Game, 1);
	Recorder last("last", NTickGroup_Game, 2);
	first->other = victim;
	first->onCalc = [](Recorder* self)
	{
		// Deletes the next entry in line and then the one being called. The order matters, because
		// other is read through self.
		delete self->other;
		self->other = nullptr;
		delete self;
	};
	Tick(NTickGroup_Game);
	EXPECT_EQ(gCalls, (Calls{"first:calc2", "last:calc2", "last:commit2"}));
}

TEST_F(NTickableTest, EntryCreatedDuringCalculateIsCalculatedAtTheEndOfTheSamePhase)
{
	Recorder parent("parent", NTickGroup_Game, 0);
	Recorder sibling("sibling", NTickGroup_Game, 5);
	// Static because the hook is a captureless lambda and can reach no ordinary local.
	static Recorder* child = nullptr;
	parent.onCalc = [](Recorder* self)
	{
		if (child == nullptr)
		{
			// Its priority of -10 would sort it first, but the presort has already run, so it is
			// appended and calculated after sibling. In the commit phase it also comes last.
			child = new Recorder("child", NTickGroup_Game, -10);
		}
		self->onCalc = nullptr;
	};
	Tick(NTickGroup_Game);
	EXPECT_EQ(gCalls, (Calls{"parent:calc2", "sibling:calc2", "child:calc2", "parent:commit2",
	                         "sibling:commit2", "child:commit2"}));
	delete child;
	// Reset because the static outlives this test run, and a repeat must create the child again.
	child = nullptr;
}

TEST_F(NTickableTest, MaskSelectsTheListsAndEachEntryIsTickedByEveryListItIsIn)
{
	NTickableManager* manager = NTickableManager::GetInstance();
	struct Fixed : NTickableGameFixed
	{
		void Tick_CalcUpdate(float, unsigned char mask) override
		{
			gCalls.push_back("fixed:calc" + std::to_string(mask));
		}
		void Tick_CommitUpdate(float, unsigned char) override {}
	} fixed;
	struct Engine : NTickableEngine
	{
		void Tick_CalcUpdate(float, unsigned char mask) override
		{
			gCalls.push_back("engine:calc" + std::to_string(mask));
		}
		void Tick_CommitUpdate(float, unsigned char) override {}
	} engine;
	// Being in two groups puts this entry in two lists, so a mask naming both ticks it twice.
	EXPECT_EQ(fixed.tickGroups, NTickGroup_Game | NTickGroup_Render);
	EXPECT_EQ(engine.tickGroups, NTickGroup_Engine);
	const struct
	{
		unsigned char mask;
		Calls expected;
	} cases[] = {
	    {NTickGroup_Game, {"fixed:calc2"}},
	    {NTickGroup_Render, {"fixed:calc4"}},
	    {NTickGroup_Engine, {"engine:calc1"}},
	    {NTickGroup_Engine | NTickGroup_Game | NTickGroup_Render,
	     {"engine:calc7", "fixed:calc7", "fixed:calc7"}},
	};
	for (const auto& c : cases)
	{
		gCalls.clear();
		// Entries receive the whole mask, not the bit of the list they were found in: with all
		// three groups each call sees 7. The lists are walked in index order, so engine comes
		// first.
		manager->Tick_CalcUpdate(0.0f, c.mask);
		EXPECT_EQ(gCalls, c.expected) << (int)c.mask;
	}
}

TEST_F(NTickableTest, ListsGrowAndShrinkByTheVectorRules)
{
	std::vector<Recorder*> entries;
	// Capacity doubles when a full list takes another entry: the third raises it from 2 to 4, the
	// fourth fits, and the fifth raises it to 8.
	const unsigned int capacities[] = {1, 2, 4, 4, 8};
	for (unsigned int capacity : capacities)
	{
		entries.push_back(new Recorder("r", NTickGroup_Engine));
		EXPECT_EQ(List(0).capacity, capacity);
	}
	EXPECT_EQ(List(1).capacity, 0u);
	for (Recorder* entry : entries)
	{
		delete entry;
	}
	EXPECT_EQ(List(0).count, 0u);
}

TEST_F(NTickableTest, UnregisterRemovesOneRegistrationAndIgnoresStrangers)
{
	Recorder twice("twice", NTickGroup_Engine);
	NTickableManager* manager = NTickableManager::GetInstance();
	// The constructor has registered the entry once already, so this adds a second place in the
	// same list.
	manager->Register(&twice, NTickGroup_Engine);
	manager->Tick_CalcUpdate(0.0f, NTickGroup_Engine);
	EXPECT_EQ(gCalls, (Calls{"twice:calc1", "twice:calc1"}));
	// Removes one of the two Engine places. The Render bit names a list the entry is not in and is
	// ignored.
	manager->Unregister(&twice, NTickGroup_Engine | NTickGroup_Render);
	EXPECT_EQ(List(0).count, 1u);
	EXPECT_EQ(List(2).count, 0u);
}
