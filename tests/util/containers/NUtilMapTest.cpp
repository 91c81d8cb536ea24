/*
 * Exercises an ordered map kept as a height-balanced binary tree, together with the iterator that
 * walks it in key order. Small maps hold "v" plus the key as value, so a test can tell which
 * insertion wrote an entry. Exact tree shapes are compared for chosen insertions and removals,
 * while a long random run is checked against std::map. The other tests cover indexing, copying,
 * stable value addresses and where the iterator stands at either end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "NHashedString.h"
#include "NUtilMap.h"
#include "NUtilMapIter.h"
#include "TreeShape.h"

namespace
{
using IntMap = NUtilMap<std::string, int>;

// The value comes first in insert, the key second; the order of keys decides the rotations.
IntMap MapOf(std::vector<int> const& keys)
{
	IntMap map;
	for (int key : keys)
		map.insert("v" + std::to_string(key), key);
	return map;
}

std::vector<int> KeysInOrder(IntMap& map)
{
	std::vector<int> keys;
	for (NUtilMapIter<std::string, int> it(map); it.isValid(); it.next())
		keys.push_back(it.key());
	return keys;
}

struct ShapeCase
{
	// All insertions run before the first removal, and both lists are applied in order, since
	// another order can end in a different tree.
	std::vector<int> inserted;
	std::vector<int> removed;
	std::string shape;
};

void PrintTo(ShapeCase const& c, std::ostream* out)
{
	*out << "inserted " << testing::PrintToString(c.inserted) << " removed "
	     << testing::PrintToString(c.removed);
}

class MapShape : public testing::TestWithParam<ShapeCase>
{
};
} // namespace

TEST_P(MapShape, InsertAndRemoveBuildTheBalancedTree)
{
	IntMap map = MapOf(GetParam().inserted);
	for (int key : GetParam().removed)
		map.remove(key);
	EXPECT_EQ(Shape(map.root), GetParam().shape);
	CheckTree(map);
}

// Where the removed node has a left subtree, the largest key there takes its place: removing 4
// from 4(2(1,3),6(5,7)) brings up 3. Removing 5, 7 and 6 leaves 4(2(1,3),-), two levels against
// none, and one right rotation makes 2(1,4(3,-)). The last case removes an absent key and must
// leave the tree alone.
INSTANTIATE_TEST_SUITE_P(
    Containers, MapShape,
    testing::Values(ShapeCase{{1, 2, 3}, {}, "2(1,3)"}, // single left rotation
                    ShapeCase{{3, 2, 1}, {}, "2(1,3)"}, // single right rotation
                    ShapeCase{{3, 1, 2}, {}, "2(1,3)"}, // double rotation
                    ShapeCase{{1, 3, 2}, {}, "2(1,3)"}, // double rotation, mirrored
                    ShapeCase{{1, 2, 3, 4, 5, 6, 7}, {}, "4(2(1,3),6(5,7))"},
                    ShapeCase{{5, 3, 8, 2, 4, 7, 9, 1}, {}, "5(3(2(1,-),4),8(7,9))"},
                    ShapeCase{{1, 2, 3}, {2}, "1(-,3)"}, // the root's left child takes its place
                    ShapeCase{{1, 2, 3}, {1, 2}, "3"},   // swap node from the right subtree
                    ShapeCase{{1, 2, 3, 4, 5, 6, 7}, {4}, "3(2(1,-),6(5,7))"}, // swap node two levels down
                    ShapeCase{
                        {1, 2, 3, 4, 5, 6, 7}, {5, 7, 6}, "2(1,4(3,-))"}, // left child even: single rotation
                    ShapeCase{{1, 2, 3, 4, 5, 6, 7}, {1, 3, 2}, "6(4(-,5),7)"}, // mirrored
                    ShapeCase{{4, 2, 6, 1, 3, 5, 7, 8}, {1, 3, 2}, "6(4(-,5),7(-,8))"},
                    ShapeCase{{2, 1, 4, 3}, {1}, "3(2,4)"}, // removal followed by a double rotation
                    ShapeCase{{1}, {1}, "-"}, ShapeCase{{1, 2}, {9}, "1(-,2)"}));

TEST(NUtilMap, RandomInsertsAndRemovalsKeepTheTreeValid)
{
	srand(1234);
	IntMap map;
	std::map<int, std::string> expected;
	for (int step = 0; step < 4000; ++step)
	{
		// Keys come from only 500 values, so removals meet both present and absent keys and
		// insertions often replace a value.
		int const key = rand() % 500;
		if (rand() % 3 == 0)
		{
			map.remove(key);
			expected.erase(key);
		}
		else
		{
			map.insert("v" + std::to_string(step), key);
			expected[key] = "v" + std::to_string(step);
		}
		if (step % 400 == 0)
			CheckTree(map);
	}
	CheckTree(map);
	ASSERT_EQ(map.count, expected.size());
	// Walking both maps in step compares keys, values and order; the final check shows that the
	// iterator has no entry left over.
	NUtilMapIter<std::string, int> it(map);
	for (auto const& [key, value] : expected)
	{
		ASSERT_TRUE(it.isValid());
		EXPECT_EQ(it.key(), key);
		EXPECT_EQ(it.value(), value);
		it.next();
	}
	EXPECT_FALSE(it.isValid());
}

TEST(NUtilMap, InsertingAnExistingKeyReplacesTheValue)
{
	IntMap map = MapOf({1, 2, 3});
	map.insert("new", 2);
	EXPECT_EQ(map.count, 3u);
	EXPECT_EQ(map[2], "new");
}

TEST(NUtilMap, IndexingInsertsOnlyWhenNotConst)
{
	IntMap map = MapOf({1});
	IntMap const& constMap = map;
	EXPECT_EQ(constMap[5], "");
	EXPECT_EQ(&constMap[5], &constMap[6]); // one shared default
	EXPECT_EQ(map.count, 1u);
	EXPECT_FALSE(map.exists(5));
	EXPECT_EQ(constMap[1], "v1");

	// Here the missing key is inserted with an empty string, which += then extends in place, so
	// the count goes from 1 to 2.
	map[5] += "x";
	EXPECT_EQ(map.count, 2u);
	EXPECT_EQ(constMap[5], "x");
}

TEST(NUtilMap, RemovingAbsentOrLastKeys)
{
	IntMap map = MapOf({4});
	map.remove(3);
	EXPECT_EQ(map.count, 1u);
	map.remove(4);
	EXPECT_EQ(map.count, 0u);
	EXPECT_EQ(map.root, nullptr);
	map.remove(4);
	EXPECT_EQ(map.count, 0u);
}

TEST(NUtilMap, ValuesStayInPlaceWhileOtherKeysComeAndGo)
{
	IntMap map = MapOf({10});
	// The loops avoid key 10 by inserting 1000 and removing the absent 1001 in its turn, so the
	// held pointer must survive rebalancing caused by other keys alone.
	std::string* const held = &map[10];
	for (int key = 0; key < 200; ++key)
		map.insert("x", key == 10 ? 1000 : key);
	for (int key = 0; key < 200; key += 2)
		map.remove(key == 10 ? 1001 : key);
	EXPECT_EQ(held, &map[10]);
	EXPECT_EQ(*held, "v10");
}

TEST(NUtilMap, CopyDataFromKeepsEntriesThatAssignmentDrops)
{
	IntMap source = MapOf({2, 3});
	source.insert("source3", 3);

	// Key 1 exists only in the target: merging keeps it, assignment drops it. Key 3 is in both and
	// takes the source's value either way.
	IntMap merged = MapOf({1, 3});
	merged.CopyDataFrom(source);
	EXPECT_EQ(KeysInOrder(merged), (std::vector<int>{1, 2, 3}));
	EXPECT_EQ(merged[3], "source3");

	IntMap assigned = MapOf({1, 3});
	assigned = source;
	EXPECT_EQ(KeysInOrder(assigned), (std::vector<int>{2, 3}));
	EXPECT_EQ(assigned[3], "source3");
	CheckTree(assigned);
}

TEST(NUtilMap, AssigningAMapToItselfKeepsIt)
{
	IntMap map = MapOf({1, 2, 3});
	IntMap& same = map;
	// An assignment that emptied its target before copying would lose all three entries here.
	map = same;
	map.CopyDataFrom(same);
	EXPECT_EQ(KeysInOrder(map), (std::vector<int>{1, 2, 3}));
	EXPECT_EQ(map[2], "v2");
}

TEST(NUtilMap, MapValuedEntriesAreCopiedByValue)
{
	NUtilMap<IntMap, int> outer;
	outer[1] = MapOf({7, 8});
	NUtilMap<IntMap, int> copy(outer);
	outer[1].insert("changed", 7);
	outer[1].remove(8);

	EXPECT_EQ(KeysInOrder(copy[1]), (std::vector<int>{7, 8}));
	EXPECT_EQ(copy[1][7], "v7");
}

TEST(NUtilMap, NameKeysIterateByIdNotAlphabetically)
{
	// "zeta" interned case-sensitively after "Zeta" takes chain position 1, so its id
	// is above every name at position 0, whatever the buckets.
	NHashedString const zetaUpper("MapOrder_Zeta", true);
	NHashedString const zetaLower("mapOrder_zeta", true);
	std::vector<NHashedString> names = {NHashedString("MapOrder_Alpha"), zetaLower,
	                                    NHashedString("MapOrder_Mid"), zetaUpper,
	                                    NHashedString("MapOrder_Beta")};
	ASSERT_NE(zetaUpper, zetaLower);

	NUtilMap<int, NHashedString> map;
	for (NHashedString const& name : names)
		map[name] = 1;

	std::vector<int> ids;
	for (NUtilMapIter<int, NHashedString> it(map); it.isValid(); it.next())
		ids.push_back(it.key().id);
	ASSERT_EQ(ids.size(), names.size());
	for (size_t i = 1; i < ids.size(); ++i)
		EXPECT_LT(ids[i - 1], ids[i]);
	EXPECT_EQ(ids.back(), zetaLower.id);
}

TEST(NUtilMapIter, MarksAtTheEnds)
{
	using Iter = NUtilMapIter<std::string, int>;
	IntMap empty;
	Iter onEmpty(empty);
	EXPECT_EQ(onEmpty.position(), Iter::Mark::Empty);
	// next() leaves a fresh iterator on an empty map at Empty, but after rewind() it ends at
	// BeforeFirst.
	onEmpty.next();
	EXPECT_EQ(onEmpty.position(), Iter::Mark::Empty);
	onEmpty.rewind();
	onEmpty.next();
	EXPECT_EQ(onEmpty.position(), Iter::Mark::BeforeFirst);

	IntMap map = MapOf({5, 1, 3});
	Iter it(map);
	EXPECT_EQ(it.key(), 1);
	it.next();
	it.next();
	it.next();
	EXPECT_EQ(it.position(), Iter::Mark::PastEnd);
	it.next();
	EXPECT_EQ(it.position(), Iter::Mark::PastEnd);
	// rewind() stops before the first entry, not on it, so one next() is needed to reach key 1,
	// whereas a new iterator starts there.
	it.rewind();
	EXPECT_FALSE(it.isValid());
	it.next();
	ASSERT_TRUE(it.isValid());
	EXPECT_EQ(it.key(), 1);
}

TEST(NUtilMapIter, WalksAConstMap)
{
	IntMap map = MapOf({2, 1});
	IntMap const& constMap = map;
	std::string joined;
	for (NUtilMapIter<std::string const, int> it(constMap); it.isValid(); it.next())
		joined += it.value();
	EXPECT_EQ(joined, "v1v2");
}
