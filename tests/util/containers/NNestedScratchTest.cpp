#include <gtest/gtest.h>

#include "NNestedScratch.h"

namespace
{
// Fills its level's list with depth marks, then, until the depth is reached, runs itself again from
// inside its walk, as a callback would; answers whether its own list came back untouched.
bool Walk(int depth, int deepest)
{
	NNestedScratch<int> scratch;
	EXPECT_EQ(scratch.list.count, 0u) << depth;
	for (int i = 0; i < 3; ++i)
	{
		scratch.list.push(depth);
	}
	bool inner = true;
	for (int mark : scratch.list)
	{
		EXPECT_EQ(mark, depth);
		if (depth < deepest)
		{
			inner = Walk(depth + 1, deepest) && inner;
		}
	}
	return inner && scratch.list.count == 3;
}
} // namespace

TEST(NNestedScratch, EachNestingLevelWalksAListOfItsOwnThatKeepsItsStorage)
{
	EXPECT_TRUE(Walk(0, 3));

	// The same depth again gets the same, emptied storage: nothing is allocated once grown.
	const int* first = nullptr;
	{
		NNestedScratch<int> scratch;
		scratch.list.push(7);
		first = &scratch.list[0];
	}
	NNestedScratch<int> again;
	EXPECT_EQ(again.list.count, 0u);
	again.list.push(8);
	EXPECT_EQ(&again.list[0], first);
}
