/*
 * Tests an in-place quicksort that draws its pivots from rand() and calls a comparison function
 * with two element pointers and a caller's context. Since the pivots come from the global random
 * sequence, a sort both depends on the seed and moves the sequence on for whoever draws next. The
 * tests therefore seed before sorting and check the number of values drawn as well as the order.
 * QuickSortTotalOrder is held to the same results and draws as QuickSort.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "QuickSort.h"

namespace
{
// A null context sorts upwards; otherwise it points to 1 or -1, which multiplies the result. The
// difference of two values must fit an int.
int CompareInts(int const* a, int const* b, void* context)
{
	int const direction = context ? *static_cast<int*>(context) : 1;
	return direction * (*a - *b);
}

// Counts how many rand() values a call consumes.
template <typename Call> int RandDraws(Call call)
{
	// The value following the call is looked up in a replay of the same seed, and its position is
	// the number of draws. After one pivot, next is the second value of the sequence, so one value
	// is skipped and 1 is returned. The answer holds as long as that value does not occur earlier;
	// -1 means it was not among the first 1000.
	srand(42);
	call();
	int const next = rand();
	srand(42);
	for (int draws = 0; draws < 1000; ++draws)
	{
		if (rand() == next)
			return draws;
	}
	return -1;
}

// An element whose assignment the sort must never use.
struct Tracked
{
	static int assignments;
	int key = 0;
	Tracked& operator=(Tracked const& other)
	{
		++assignments;
		key = other.key;
		return *this;
	}
};
int Tracked::assignments = 0;
} // namespace

class QuickSortOrder : public testing::TestWithParam<std::vector<int>>
{
};

TEST_P(QuickSortOrder, SortsInPlaceBothWays)
{
	for (unsigned int seed : {1u, 7u, 12345u})
	{
		for (int direction : {1, -1})
		{
			srand(seed);
			std::vector<int> values = GetParam();
			QuickSort(values.data(), static_cast<unsigned int>(values.size()), CompareInts, &direction);
			std::vector<int> expected = GetParam();
			std::sort(expected.begin(), expected.end());
			if (direction < 0)
				std::reverse(expected.begin(), expected.end());
			EXPECT_EQ(values, expected) << "seed " << seed << " direction " << direction;
		}
	}
}

INSTANTIATE_TEST_SUITE_P(Containers, QuickSortOrder,
                         testing::Values(std::vector<int>{2, 1}, std::vector<int>{1, 2, 3, 4, 5},
                                         std::vector<int>{9, 7, 5, 3, 1, 0}, std::vector<int>{4, 4, 4, 4},
                                         std::vector<int>{3, -1, 3, 8, -1, 0, 8, 2, 3},
                                         std::vector<int>{5, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5,
                                                          8, 9, 7, 9, 3, 2, 3, 8, 4, 6}));

TEST(QuickSort, DrawsPivotsOnlyForTwoOrMoreElements)
{
	int values[] = {2, 1};
	EXPECT_EQ(RandDraws([&] { QuickSort(values, 0, CompareInts, nullptr); }), 0);
	EXPECT_EQ(RandDraws([&] { QuickSort(values, 1, CompareInts, nullptr); }), 0);
	EXPECT_EQ(RandDraws([&] { QuickSort(values, 2, CompareInts, nullptr); }), 1);
	EXPECT_EQ(values[0], 1);
}

TEST(QuickSort, SameSeedSameOrderOfEqualElements)
{
	struct Item
	{
		int key;
		int tag;
	};
	auto byKey = [](Item const* a, Item const* b, void*) { return a->key - b->key; };
	auto sorted = [&](unsigned int seed)
	{
		std::vector<Item> items;
		for (int i = 0; i < 40; ++i)
			items.push_back({i % 4, i});
		srand(seed);
		QuickSort(items.data(), static_cast<unsigned int>(items.size()), byKey, nullptr);
		std::vector<int> tags;
		// Key and tag are packed into one number, so 1005 is key 1, tag 5. With tags below 1000,
		// dividing by 1000 gives the key back.
		for (Item const& item : items)
			tags.push_back(item.key * 1000 + item.tag);
		return tags;
	};
	std::vector<int> const first = sorted(5);
	EXPECT_EQ(sorted(5), first);
	EXPECT_TRUE(std::is_sorted(first.begin(), first.end(), [](int a, int b) { return a / 1000 < b / 1000; }));
}

// Callers replay runs from the rand() sequence, so the total-order sort's shortcut must neither
// reorder equal elements differently from the plain sort nor draw a different number of pivots.
TEST(QuickSort, TotalOrderSortLeavesRunsOfEqualElementsAsThePlainSortDoes)
{
	struct Item
	{
		int key;
		int tag;
	};
	auto byKey = [](Item const* a, Item const* b, void*) { return (a->key > b->key) - (a->key < b->key); };
	std::vector<std::vector<int>> keyTables = {
	    std::vector<int>(60, 0), {0, 0, 0, 5, 0, 0, 0, 0, -2, 0, 0, 0, 0, 0, 5, 0}, {1, 1, 2, 2, 1, 2, 1, 2, 2, 1},
	    {3, 2, 1, 0}, {0, 1, 2, 3}, {7, 7}};
	// The tick lists' usual shape: one early entry, many of the default priority, one late entry.
	std::vector<int> ticks(56, 0);
	ticks.front() = -10000;
	ticks.back() = 100;
	keyTables.push_back(ticks);
	std::vector<int> fewKeys;
	for (int i = 0; i < 200; ++i)
		fewKeys.push_back((i * 37 + i / 7) % 5);
	keyTables.push_back(fewKeys);
	for (const std::vector<int>& keys : keyTables)
	{
		for (unsigned int seed : {2u, 99u})
		{
			std::vector<Item> fast, plain;
			for (size_t i = 0; i < keys.size(); ++i)
				fast.push_back({keys[i], static_cast<int>(i)});
			// Copied before either sort runs, so both start from the same order.
			plain = fast;
			srand(seed);
			QuickSortTotalOrder(fast.data(), static_cast<unsigned int>(fast.size()), byKey, nullptr);
			// If both sorts drew equally many pivots from the same seed, the next value is the
			// same too.
			const int nextAfterFast = rand();
			srand(seed);
			QuickSort(plain.data(), static_cast<unsigned int>(plain.size()), byKey, nullptr);
			EXPECT_EQ(rand(), nextAfterFast) << keys.size() << " keys, seed " << seed;
			for (size_t i = 0; i < keys.size(); ++i)
				EXPECT_EQ(fast[i].tag, plain[i].tag) << "place " << i << " of " << keys.size() << ", seed " << seed;
		}
	}
}

TEST(QuickSort, MovesElementsAsRawBytes)
{
	std::vector<Tracked> items(12);
	// 7 and 12 share no factor, so this gives each key from 0 to 11 once, starting 0, 7, 2, 9.
	for (size_t i = 0; i < items.size(); ++i)
		items[i].key = static_cast<int>((i * 7) % 12);
	Tracked::assignments = 0;
	srand(3);
	QuickSort(
	    items.data(), 12, [](Tracked const* a, Tracked const* b, void*) { return a->key - b->key; }, nullptr);
	// Swapping through operator= would have raised the counter, which was reset after the keys
	// were set.
	EXPECT_EQ(Tracked::assignments, 0);
	for (size_t i = 0; i < items.size(); ++i)
		EXPECT_EQ(items[i].key, static_cast<int>(i));
}
