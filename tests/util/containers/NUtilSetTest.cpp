/*
 * Checks that a set keeps its keys unique, ordered and balanced, first by exact shape on a few
 * keys, then against std::set after 3000 seeded random steps.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "NUtilSet.h"
#include "TreeShape.h"

TEST(NUtilSet, KeepsEachKeyOnceInABalancedTree)
{
	NUtilSet<int> set;
	for (int key : {3, 1, 2, 2, 3})
		set.insert(key);
	EXPECT_EQ(set.count, 3u);
	EXPECT_EQ(Shape(set.root), "2(1,3)");
	set.remove(2);
	set.remove(7);
	EXPECT_EQ(Shape(set.root), "1(-,3)");
	EXPECT_TRUE(set.exists(3));
	EXPECT_FALSE(set.exists(2));
}

TEST(NUtilSet, RandomInsertsAndRemovalsKeepTheTreeValid)
{
	srand(99);
	NUtilSet<int> set;
	std::set<int> expected;
	for (int step = 0; step < 3000; ++step)
	{
		int const key = rand() % 300;
		if (rand() % 2 == 0)
		{
			set.remove(key);
			expected.erase(key);
		}
		else
		{
			set.insert(key);
			expected.insert(key);
		}
	}
	CheckTree(set);
	// Following next() from first() must give the sorted keys, then null after the last one.
	NUtilSetNode<int>* node = set.first();
	for (int key : expected)
	{
		ASSERT_NE(node, nullptr);
		EXPECT_EQ(node->key, key);
		node = node->next();
	}
	EXPECT_EQ(node, nullptr);
}
