#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "QuickSort.h"

namespace
{
int CompareInts(int const* a, int const* b, void* context)
{
	int const direction = context ? *static_cast<int*>(context) : 1;
	return direction * (*a - *b);
}

// Counts how many rand() values a call consumes.
template <typename Call> int RandDraws(Call call)
{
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
		for (Item const& item : items)
			tags.push_back(item.key * 1000 + item.tag);
		return tags;
	};
	std::vector<int> const first = sorted(5);
	EXPECT_EQ(sorted(5), first);
	EXPECT_TRUE(std::is_sorted(first.begin(), first.end(), [](int a, int b) { return a / 1000 < b / 1000; }));
}

TEST(QuickSort, MovesElementsAsRawBytes)
{
	std::vector<Tracked> items(12);
	for (size_t i = 0; i < items.size(); ++i)
		items[i].key = static_cast<int>((i * 7) % 12);
	Tracked::assignments = 0;
	srand(3);
	QuickSort(
	    items.data(), 12, [](Tracked const* a, Tracked const* b, void*) { return a->key - b->key; }, nullptr);
	EXPECT_EQ(Tracked::assignments, 0);
	for (size_t i = 0; i < items.size(); ++i)
		EXPECT_EQ(items[i].key, static_cast<int>(i));
}
