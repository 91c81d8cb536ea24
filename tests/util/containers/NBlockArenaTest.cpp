#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "NBlockArena.h"
#include "NBlockArenaObject.h"
#include "NBlockArenaScope.h"
#include "NString.h"
#include "NUtilMap.h"

namespace
{
struct Item : NBlockArenaObject
{
	explicit Item(int value) : value(value) {}
	int value;
	// Large enough that a read fills several blocks.
	char padding[120] = {};
};

using TextMap = NUtilMap<NString, int>;

void Fill(TextMap& map, int first, int count)
{
	for (int key = first; key < first + count; ++key)
		map.insert(NString(("value " + std::to_string(key) + " long enough for a buffer").c_str()), key);
}

void ExpectFilled(TextMap const& map, int first, int count)
{
	for (int key = first; key < first + count; ++key)
	{
		std::string const expected = "value " + std::to_string(key) + " long enough for a buffer";
		ASSERT_STREQ(map[key].GetText(), expected.c_str()) << key;
	}
}
} // namespace

// Entries made in a read's arena, beside others made outside it, outlive the arena and go in any
// order; the address checker and the leak checker see any block given back too early or never.
TEST(NBlockArena, MapEntriesOutliveTheirArena)
{
	TextMap map;
	Fill(map, 0, 50);
	{
		NBlockArena arena;
		NBlockArenaScope const scope(arena);
		Fill(map, 50, 2000);
	}
	Fill(map, 2050, 50);
	ASSERT_EQ(map.count, 2100u);
	ExpectFilled(map, 0, 2100);
	for (int key = 0; key < 2100; key += 2)
		map.remove(key);
	ExpectFilled(map, 1, 1);
	EXPECT_STREQ(map[2099].GetText(), "value 2099 long enough for a buffer");
	TextMap copy(map);
	map.clear();
	EXPECT_EQ(copy.count, 1050u);
}

// Each scope gives back the arena current before it: objects made after a scope ended never reach
// its arena, which may be gone by then (the address checker sees that).
TEST(NBlockArena, ScopesNestAndEnd)
{
	std::vector<Item*> items;
	{
		NBlockArena outer;
		NBlockArenaScope const outerScope(outer);
		items.push_back(new Item(1));
		{
			NBlockArena inner;
			NBlockArenaScope const innerScope(inner);
			items.push_back(new Item(2));
			items.push_back(new (outer) Item(3));
		}
		items.push_back(new Item(4));
	}
	items.push_back(new Item(5));
	int sum = 0;
	for (Item* item : items)
	{
		sum += item->value;
		delete item;
	}
	EXPECT_EQ(sum, 15);
}

// The objects of one read may be deleted on several threads at once.
TEST(NBlockArena, ObjectsOfOneReadDeletedOnTwoThreads)
{
	std::vector<Item*> items;
	{
		NBlockArena arena;
		NBlockArenaScope const scope(arena);
		for (int i = 0; i < 20000; ++i)
			items.push_back(new Item(i));
	}
	auto deleteEvery = [&items](size_t first)
	{
		for (size_t i = first; i < items.size(); i += 2)
			delete items[i];
	};
	std::thread other(deleteEvery, 1);
	deleteEvery(0);
	other.join();
}
