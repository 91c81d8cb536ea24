/*
 * Tests a growable array that doubles its storage as elements are added and halves it as they
 * leave, within the limits set by noShrink and minCapacity. The tests read array, count and
 * capacity directly, because much of what they pin down lies in the slots past count. Those slots
 * are constructed objects too, and may hold old or emptied values. Erasing, setSize and clear each
 * shrink in their own way, so their capacities are checked separately. Copies, moves and
 * references into the vector's own storage are covered as well.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "NUtilVector.h"

namespace
{
NUtilVector<std::string> Strings(std::vector<std::string> const& texts)
{
	NUtilVector<std::string> vector;
	for (std::string const& text : texts)
		vector.push(text);
	return vector;
}

std::vector<std::string> InUse(NUtilVector<std::string> const& vector)
{
	return std::vector<std::string>(vector.begin(), vector.end());
}
} // namespace

TEST(NUtilVector, CapacityFollowsPushesAndErasures)
{
	NUtilVector<int> vector;
	std::vector<unsigned int> grown;
	for (int i = 0; i < 5; ++i)
	{
		vector.push(i);
		grown.push_back(vector.capacity);
	}
	EXPECT_EQ(grown, (std::vector<unsigned int>{1, 2, 4, 4, 8}));

	// Erasing halves the storage once the count has fallen to a quarter of the capacity. From five
	// elements in eight slots, counts 4 and 3 keep 8, count 2 gives 4, count 1 gives 2 and count 0
	// gives 1.
	std::vector<unsigned int> shrunk;
	while (vector.count > 0)
	{
		vector.erase(0, 1);
		shrunk.push_back(vector.capacity);
	}
	EXPECT_EQ(shrunk, (std::vector<unsigned int>{8, 8, 4, 2, 1}));
}

// Room reserved at once is the room pushing one element at a time would reach, from any capacity;
// the elements stay, and a smaller request changes nothing.
TEST(NUtilVector, ReserveReachesWhatPushingWould)
{
	for (unsigned int start = 0; start < 6; ++start)
	{
		for (unsigned int wanted = 0; wanted < 40; ++wanted)
		{
			NUtilVector<std::string> reserved = Strings(std::vector<std::string>(start, "x"));
			NUtilVector<std::string> pushed = Strings(std::vector<std::string>(start, "x"));
			reserved.reserve(wanted);
			while (pushed.count < wanted)
				pushed.push("y");
			// With start 5 and wanted 9, five pushes reach capacity 8 and the ninth doubles it, so
			// reserve(9) must give 16 too.
			unsigned int const expected = pushed.capacity;
			EXPECT_EQ(reserved.capacity, expected) << start << " then " << wanted;
			EXPECT_EQ(InUse(reserved), std::vector<std::string>(start, "x"));
			while (reserved.count < wanted)
				reserved.push("y");
			EXPECT_EQ(reserved.capacity, expected) << "no further growth";
		}
	}
}

namespace
{
struct HoldCase
{
	char const* name;
	bool noShrink;
	unsigned int minCapacity;
	unsigned int pushed;
	unsigned int lowest; // smallest capacity seen while erasing everything
};

class VectorHold : public testing::TestWithParam<HoldCase>
{
};
} // namespace

TEST_P(VectorHold, ShrinkStopsWhereTheVectorIsHeld)
{
	NUtilVector<int> vector;
	vector.noShrink = GetParam().noShrink;
	vector.minCapacity = GetParam().minCapacity;
	for (unsigned int i = 0; i < GetParam().pushed; ++i)
		vector.push(static_cast<int>(i));
	unsigned int lowest = vector.capacity;
	while (vector.count > 0)
	{
		vector.erase(vector.count - 1, 1);
		lowest = std::min(lowest, vector.capacity);
	}
	// Erasing alone can leave one slot, which clear then frees; the lowest value of 0 in the
	// unheld case depends on this call.
	vector.clear();
	vector.setSize(0);
	lowest = std::min(lowest, vector.capacity);
	EXPECT_EQ(lowest, GetParam().lowest);
}

// minCapacity stops the halving but does not speed up growth: in the last case three pushes still
// go 1, 2, 4, and the capacity then stays at 4. The name becomes part of the test's name, so it
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Containers, VectorHold,
                         testing::Values(HoldCase{"free", false, 0, 16, 0},
                                         HoldCase{"noShrink", true, 0, 16, 16},
                                         HoldCase{"minimum8", false, 8, 16, 8},
                                         HoldCase{"minimum8Unreached", false, 8, 3, 4}),
                         [](testing::TestParamInfo<HoldCase> const& info) { return info.param.name; });

TEST(NUtilVector, CopyTakesMinimumCapacityAndNoShrink)
{
	NUtilVector<int> held;
	held.minCapacity = 8;
	held.push(1);
	NUtilVector<int> copy(held);
	EXPECT_EQ(copy.capacity, 8u);
	EXPECT_EQ(copy.minCapacity, 8u);
	EXPECT_EQ(copy.count, 1u);
	EXPECT_EQ(copy[0], 1);

	NUtilVector<int> pinned;
	pinned.noShrink = true;
	for (int i = 0; i < 8; ++i)
		pinned.push(i);
	pinned.setSize(1);
	NUtilVector<int> target;
	// The copy is sized by the one element in use, not by the eight slots of its source, yet it
	// takes noShrink along and so keeps its slot after the erase.
	target = pinned;
	EXPECT_TRUE(target.noShrink);
	EXPECT_EQ(target.count, 1u);
	EXPECT_EQ(target.capacity, 1u);
	target.erase(0, 1);
	EXPECT_EQ(target.capacity, 1u);
}

TEST(NUtilVector, CopiesAreIndependent)
{
	NUtilVector<std::string> source = Strings({"a", "b", "c"});
	NUtilVector<std::string> copy = source;
	source[0] = "changed";
	source.erase(1, 1);
	EXPECT_EQ(InUse(copy), (std::vector<std::string>{"a", "b", "c"}));

	NUtilVector<std::string>& same = copy;
	copy = same;
	EXPECT_EQ(InUse(copy), (std::vector<std::string>{"a", "b", "c"}));
}

namespace
{
struct EraseCase
{
	unsigned int index;
	unsigned int n;
	std::vector<std::string> left;
};

void PrintTo(EraseCase const& c, std::ostream* out)
{
	*out << "erase(" << c.index << ", " << c.n << ")";
}

class VectorErase : public testing::TestWithParam<EraseCase>
{
};
} // namespace

TEST_P(VectorErase, RemovesOnlyWholeRangesInside)
{
	NUtilVector<std::string> vector = Strings({"a", "b", "c", "d"});
	vector.erase(GetParam().index, GetParam().n);
	EXPECT_EQ(InUse(vector), GetParam().left);
	// Vacated slots of owning types are emptied.
	for (unsigned int i = vector.count; i < 4 && i < vector.capacity; ++i)
		EXPECT_EQ(vector.array[i], "");
}

// A range reaching past the count is refused whole, not cut short: {2, 3} would end at 5 of 4. For
// {1, UINT_MAX} the sum of index and length wraps to 0, so a bounds check that simply adds them
// would let it through.
INSTANTIATE_TEST_SUITE_P(Containers, VectorErase,
                         testing::Values(EraseCase{1, 2, {"a", "d"}}, EraseCase{0, 4, {}},
                                         EraseCase{3, 1, {"a", "b", "c"}}, EraseCase{0, 1, {"b", "c", "d"}},
                                         EraseCase{4, 1, {"a", "b", "c", "d"}},
                                         EraseCase{2, 3, {"a", "b", "c", "d"}},
                                         EraseCase{1, UINT_MAX, {"a", "b", "c", "d"}},
                                         EraseCase{9, 0, {"a", "b", "c", "d"}}));

TEST(NUtilVector, EraseOnEmptyChangesNothing)
{
	NUtilVector<int> vector;
	vector.erase(0, 0);
	vector.erase(0, 1);
	EXPECT_EQ(vector.count, 0u);
	EXPECT_EQ(vector.array, nullptr);
}

TEST(NUtilVector, ErasedSlotsOfPlainTypesKeepTheirValues)
{
	NUtilVector<int> vector;
	for (int value : {10, 20, 30, 40})
		vector.push(value);
	// The shift leaves 20, 30, 40 in use and the old 40 in the fourth slot, which is past the
	// count but still inside the capacity of 4.
	vector.erase(0, 1);
	EXPECT_EQ(vector.array[3], 40);
}

TEST(NUtilVector, SetSizeReusesOldElements)
{
	NUtilVector<std::string> vector = Strings({"a", "b", "c", "d", "e"});
	// A count of 2 in eight slots does not halve the storage here, though erasing down to 2 does.
	// The slots of "c", "d" and "e" therefore survive, and the next setSize brings them back into
	// use.
	vector.setSize(2);
	EXPECT_EQ(vector.capacity, 8u);
	vector.setSize(5);
	EXPECT_EQ(InUse(vector), (std::vector<std::string>{"a", "b", "c", "d", "e"}));

	// Shrinking to 0 halves the storage at every step the rule allows.
	vector.setSize(0);
	// The steps are 8, 4, 2; unlike erasing one by one, setSize stops at 2.
	EXPECT_EQ(vector.capacity, 2u);
	// Each halving kept only the elements inside the count at that step.
	vector.setSize(3);
	EXPECT_EQ(InUse(vector), (std::vector<std::string>{"a", "", ""}));
}

TEST(NUtilVector, ClearHalvesOnce)
{
	NUtilVector<int> eight;
	for (int i = 0; i < 5; ++i)
		eight.push(i);
	// One halving only, even though the count is already 0; from a single slot it frees the
	// storage and leaves array null.
	eight.clear();
	EXPECT_EQ(eight.capacity, 4u);

	NUtilVector<int> one;
	one.push(1);
	one.clear();
	EXPECT_EQ(one.capacity, 0u);
	EXPECT_EQ(one.array, nullptr);
}

namespace
{
struct InsertCase
{
	unsigned int index;
	std::vector<std::string> result;
};

void PrintTo(InsertCase const& c, std::ostream* out)
{
	*out << "insert at " << c.index;
}

class VectorInsert : public testing::TestWithParam<InsertCase>
{
};
} // namespace

TEST_P(VectorInsert, StoresAtTheIndexOrAtTheEnd)
{
	NUtilVector<std::string> vector = Strings({"a", "b", "c", "d"});
	vector.insert("x", GetParam().index);
	EXPECT_EQ(vector.capacity, 8u);
	EXPECT_EQ(InUse(vector), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Containers, VectorInsert,
                         testing::Values(InsertCase{0, {"x", "a", "b", "c", "d"}},
                                         InsertCase{2, {"a", "b", "x", "c", "d"}},
                                         InsertCase{4, {"a", "b", "c", "d", "x"}},
                                         InsertCase{100, {"a", "b", "c", "d", "x"}}));

TEST(NUtilVector, AddingAnOwnElementSurvivesTheReallocation)
{
	NUtilVector<std::string> pushed = Strings({"first element, longer than any short-string buffer", "b"});
	// Both slots are full, so the push must reallocate while its argument still refers to the old
	// storage. The value has to be secured before that storage goes; in the insert below, also
	// before the elements shift.
	pushed.push(pushed[0]);
	EXPECT_EQ(pushed[2], pushed[0]);

	NUtilVector<std::string> inserted = Strings({"a", "last element, longer than any short-string buffer"});
	inserted.insert(inserted[1], 0);
	EXPECT_EQ(InUse(inserted),
	          (std::vector<std::string>{"last element, longer than any short-string buffer", "a",
	                                    "last element, longer than any short-string buffer"}));
}

namespace
{
// Counts the elements alive, so that a storage freed with the wrong number of slots shows.
struct Counted
{
	static inline int alive = 0;
	Counted() { ++alive; }
	Counted(const Counted&) { ++alive; }
	Counted& operator=(const Counted&) = default;
	~Counted() { --alive; }
};
} // namespace

TEST(NUtilVector, EverySlotOfEveryStorageIsConstructedAndDestroyedOnce)
{
	{
		NUtilVector<Counted> vector;
		vector.setSize(5);
		// Eight, not five: the slots past the count are constructed as well.
		EXPECT_EQ(Counted::alive, 8);
		// The capacity set before asking for storage, as a reader sizing a directory does: the old
		// storage still goes with its own eight slots.
		vector.capacity = 32;
		vector.copy(true);
		EXPECT_EQ(Counted::alive, 32);
		vector.setSize(1);
		vector.clear();
		EXPECT_EQ(Counted::alive, static_cast<int>(vector.capacity));
		EXPECT_LT(vector.capacity, 32u);
		vector.release();
		EXPECT_EQ(Counted::alive, 0);
		// The temporary is gone by the end of the statement, leaving the one slot of the new
		// storage; a released vector can be filled again.
		vector.push(Counted());
		EXPECT_EQ(Counted::alive, 1);
	}
	EXPECT_EQ(Counted::alive, 0);
}

TEST(NUtilVector, AMoveTakesTheStorageAndLeavesANewVector)
{
	NUtilVector<std::string> from = Strings({"a", "b", "c"});
	from.noShrink = true;
	const std::string* const storage = from.array;
	NUtilVector<std::string> to(std::move(from));
	EXPECT_EQ(to.array, storage);
	EXPECT_EQ(InUse(to), (std::vector<std::string>{"a", "b", "c"}));
	EXPECT_TRUE(to.noShrink);
	EXPECT_EQ(from.array, nullptr);
	EXPECT_EQ(from.count + from.capacity + from.minCapacity, 0u);
	EXPECT_FALSE(from.noShrink);

	NUtilVector<std::string> assigned = Strings({"x"});
	assigned = std::move(to);
	EXPECT_EQ(assigned.array, storage);
	EXPECT_EQ(to.array, nullptr);
	// A move assignment that released its own storage first would lose the elements here.
	assigned = std::move(assigned);
	EXPECT_EQ(InUse(assigned), (std::vector<std::string>{"a", "b", "c"}));
}
