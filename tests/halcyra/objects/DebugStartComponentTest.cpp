/*
 * Checks how debug start markers enter the game's list and how the best of them is found. Applying
 * a definition to a marker sets its priority and lists its handle in startPoints;
 * SortDebugStartHandles compares two such handles, SortDebugStarts orders the list by it, and
 * BestStartPoint picks from it. Markers register with the game behind NCore::Instance, so that has
 * to be set before the first is made and kept until the last is deleted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "DebugStartComponent.h"
#include "DefinitionXml.h"
#include "HalcEntity.h"
#include "HalcyraGame.h"
#include "NTickableManager.h"
#include "QuickSort.h"

namespace
{
// The fixture owns the marker entities through its vector. A test that deletes one must also take
// it out of the vector, or TearDown deletes it again.
class DebugStarts : public testing::Test
{
protected:
	void SetUp() override { NCore::Instance = &game; }

	void TearDown() override
	{
		for (HalcEntity* marker : markers)
			delete marker;
		NCore::Instance = nullptr;
		delete NTickableManager::Instance;
	}

	// A marker from a "Start" node with the given attributes.
	DebugStartComponent* Marker(const std::string& attributes)
	{
		HalcEntity* entity = new HalcEntity();
		markers.push_back(entity);
		DebugStartComponent* marker = entity->AddComponent<DebugStartComponent>();
		marker->ApplyDefinitionData(DefinitionXml(("<Start " + attributes + "/>").c_str()));
		return marker;
	}

	// The comparator takes pointers to handles, as a sort hands it list entries, hence the two
	// local copies.
	int Compare(DebugStartComponent* a, DebugStartComponent* b)
	{
		const NHandle first = a->GetHandle();
		const NHandle second = b->GetHandle();
		return HalcyraGame::SortDebugStartHandles(&first, &second, nullptr);
	}

	HalcyraGame game;
	std::vector<HalcEntity*> markers;
};

TEST_F(DebugStarts, PriorityIsReadAsABaseTenInteger)
{
	// Leading blanks are skipped and reading stops at the first character that is no decimal
	// digit, so "0x10" gives 0. Values too large are clamped.
	const struct
	{
		const char* attributes;
		int priority;
	} cases[] = {
	    {"", 0},
	    {"Priority='10'", 10},
	    {"Priority=' 12abc'", 12},
	    {"Priority='-3'", -3},
	    {"Priority='0x10'", 0},
	    {"Priority='abc'", 0},
	    {"Priority='-2147483648'", INT_MIN},
	    {"Priority='99999999999'", INT_MAX},
	};
	for (const auto& c : cases)
		EXPECT_EQ(Marker(c.attributes)->priority, c.priority) << c.attributes;
}

TEST_F(DebugStarts, SortByDescendingPriorityWithoutOverflow)
{
	// A positive order puts the first marker behind the second. Plain subtraction would fail for
	// the lowest integer against 1, as 1 + 2147483648 does not fit an int. A marker without a
	// priority counts as 0 and beats -1.
	const struct
	{
		const char* first;
		const char* second;
		int order;
	} cases[] = {
	    {"Priority='5'", "Priority='10'", 1},
	    {"Priority='10'", "Priority='5'", -1},
	    {"Priority='7'", "Priority='7'", 0},
	    {"Priority='-1'", "", 1},
	    {"Priority='-2147483648'", "Priority='1'", 1},
	    {"Priority='2147483647'", "Priority='-2147483648'", -1},
	};
	for (const auto& c : cases)
	{
		const int order = Compare(Marker(c.first), Marker(c.second));
		// Reduced to -1, 0 or 1, because the comparator promises a sign and no size.
		EXPECT_EQ((order > 0) - (order < 0), c.order) << c.first << " against " << c.second;
	}
}

TEST_F(DebugStarts, NullOrDeadHandlesCompareEqual)
{
	DebugStartComponent* marker = Marker("Priority='3'");
	const NHandle live = marker->GetHandle();
	const NHandle entity = markers.back()->GetHandle();
	EXPECT_EQ(HalcyraGame::SortDebugStartHandles(nullptr, &live, nullptr), 0);
	EXPECT_EQ(HalcyraGame::SortDebugStartHandles(&live, nullptr, nullptr), 0);
	EXPECT_EQ(HalcyraGame::SortDebugStartHandles(&entity, &live, nullptr), 0) << "an entity is no marker";
	// Its priority differs from the live marker's 3, so a result of 0 shows that the priority of a
	// deleted marker is not used.
	const NHandle dead = Marker("Priority='-2147483648'")->GetHandle();
	delete markers.back();
	markers.pop_back();
	EXPECT_EQ(HalcyraGame::SortDebugStartHandles(&dead, &live, nullptr), 0);
}

TEST_F(DebugStarts, MarkersListThemselvesOnceAndTheListSortsHighestFirst)
{
	Marker("Priority='5'");
	DebugStartComponent* highest = Marker("Priority='10'");
	Marker("Priority='-4'");
	DebugStartComponent* none = Marker("");
	ASSERT_EQ(game.startPoints.count, 4u);

	// A fixed seed keeps the sort's random draws, if it makes some, the same on each run.
	srand(5);
	QuickSort(game.startPoints.begin(), game.startPoints.count, HalcyraGame::SortDebugStartHandles, nullptr);
	EXPECT_EQ(static_cast<NRTTIBase*>(game.startPoints[0]), highest);
	// Sorted, the priorities are 10, 5, 0 and -4, so the marker without one stands third.
	EXPECT_EQ(static_cast<NRTTIBase*>(game.startPoints[2]), none);

	// A second node of the tag feeds the same marker: still listed once.
	highest->ApplyDefinitionData(DefinitionXml("<DebugStart Priority='1'/>"));
	EXPECT_EQ(game.startPoints.count, 4u);

	// Entry 1 is the marker of priority 10, the second one made.
	delete markers[1];
	markers.erase(markers.begin() + 1);
	ASSERT_EQ(game.startPoints.count, 3u) << "a marker that goes leaves the list";
	for (const NHandle& point : game.startPoints)
		EXPECT_NE(static_cast<NRTTIBase*>(point), nullptr);
}

TEST_F(DebugStarts, TheGamesSortPutsAHighestPriorityFirstWhateverTheSeed)
{
	// Equal highest values and both integer limits, the cases where a careless partition or
	// comparison would go wrong.
	const std::vector<std::vector<int>> lists = {
	    {3, 7, 7},
	    {1, INT_MIN, 1, INT_MAX, 0, INT_MIN, 7, 1, -1, INT_MAX},
	};
	for (const std::vector<int>& priorities : lists)
	{
		// Deleting the markers also empties startPoints, so the next list starts with its own
		// markers alone.
		for (HalcEntity* marker : markers)
			delete marker;
		markers.clear();
		for (const int priority : priorities)
			Marker("Priority='" + std::to_string(priority) + "'");
		for (unsigned int seed = 0; seed < 100; ++seed)
		{
			// The starting order and the sequence of rand vary independently, as the shuffle has
			// its own generator.
			std::shuffle(game.startPoints.begin(), game.startPoints.end(), std::mt19937(seed));
			srand(seed);
			game.SortDebugStarts();
			std::vector<int> sorted;
			for (const NHandle& point : game.startPoints)
				sorted.push_back(Cast<DebugStartComponent>(point)->priority);
			// Sorting through reverse iterators gives descending order. Priorities are compared,
			// not markers, since equal ones may come out in either order.
			std::vector<int> expected = priorities;
			std::sort(expected.rbegin(), expected.rend());
			ASSERT_EQ(sorted, expected) << "seed " << seed;
		}
	}
}

TEST_F(DebugStarts, FewerThanTwoStartsAreLeftWithoutDrawingFromRand)
{
	for (const int count : {0, 1})
	{
		if (count)
			Marker("Priority='4'");
		// The first number after seeding is noted and the seed set again. Had the sort drawn one,
		// the next call would give the second number instead.
		srand(11);
		const int next = rand();
		srand(11);
		game.SortDebugStarts();
		EXPECT_EQ(rand(), next) << count << " starts";
		EXPECT_EQ(game.startPoints.count, (unsigned int)count);
	}
}
} // namespace

TEST_F(DebugStarts, TheBestStartPassesOverHandlesThatLeadToNoMarker)
{
	EXPECT_EQ(game.BestStartPoint(), nullptr) << "no start points";
	// An empty handle stands in the list from here on, ahead of the two markers added below.
	game.startPoints.push(NHandle());
	EXPECT_EQ(game.BestStartPoint(), nullptr) << "none leads to a marker";
	Marker("Priority='2'");
	DebugStartComponent* highest = Marker("Priority='9'");
	// Dead handles compare equal to every marker, so the sort can leave one first whatever the seed.
	for (unsigned int seed = 0; seed < 20; ++seed)
	{
		// Moves the first handle to the end, so the starting order differs from round to round and
		// not just the seed.
		std::rotate(game.startPoints.begin(), game.startPoints.begin() + 1, game.startPoints.end());
		srand(seed);
		const NHandle* best = game.BestStartPoint();
		ASSERT_NE(best, nullptr) << "seed " << seed;
		EXPECT_EQ(static_cast<NRTTIBase*>(*best), highest) << "seed " << seed;
	}
}
