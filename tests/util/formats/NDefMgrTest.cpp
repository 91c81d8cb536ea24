/*
 * Checks how NDefMgr caches definition files by name, through GetDefMapRef, Clear and the Delegate
 * hook. The DefMgr fixture gives each test a fresh ContentFolder and manager; the tests write
 * small files built by CookedMap and then ask for them by name. RewritingDelegate logs its calls
 * in delegateCalls, which outlives a single test and is therefore emptied in SetUp.
 */
#include "NDefMgr.h"
#include "ContentFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

std::string CookedMap(const char* id)
{
	// The length 29 is given because the literal holds zero bytes, where construction from a plain
	// C string would stop. The bytes placed before id do not vary with its length; the callers
	// here pass one character.
	std::string bytes("\x2E\x6E\x64\x64\x01\x00\x02\x00\x03\x00\x00\x00Map\x01\x00\x00\x00\x00\x00\x00\x00"
	                  "\x02\x00\x00\x00ID",
	                  29);
	return bytes + std::string("\x01\x00\x00\x00", 4) + id;
}

std::vector<std::string> delegateCalls;

// Stands in for the randomizer: records the call and rewrites the file in place.
void RewritingDelegate(NDefFile& file, NHashedString name)
{
	delegateCalls.push_back(name.getString());
	// The value comes first and the key second, so a lookup of "Delegate" gives "rewritten".
	file.Root.Pairs.insert(NString("rewritten"), NHashedString("Delegate"));
}

class DefMgr : public testing::Test
{
protected:
	ContentFolder content;
	NDefMgr manager;

	void SetUp() override { delegateCalls.clear(); }
};

TEST_F(DefMgr, LoadsEachNameOnceAndSharesIt)
{
	content.Write("a.ndd", CookedMap("1"));
	NDefFile& first = manager.GetDefMapRef(NHashedString("a.ndd"));
	EXPECT_TRUE(first.Root.GetKeyValue(NHashedString("ID")) == "1");
	content.Write("a.ndd", CookedMap("2"));
	// Differs from the first request in case alone, and still gets the tree with 1 although the
	// file now holds 2.
	NDefFile& second = manager.GetDefMapRef(NHashedString("A.NDD"));
	EXPECT_EQ(&first, &second);
	EXPECT_TRUE(second.Root.GetKeyValue(NHashedString("ID")) == "1");
}

TEST_F(DefMgr, MissingNameIsCachedAsAnEmptyTreeUntilCleared)
{
	NDefFile& missing = manager.GetDefMapRef(NHashedString("late.ndd"));
	EXPECT_EQ(missing.Root.Name, gNullStr);
	EXPECT_EQ(missing.Root.Pairs.count, 0u);
	EXPECT_EQ(missing.Root.Children.count, 0u);
	EXPECT_FALSE(missing.Root.isDummy);

	content.Write("late.ndd", CookedMap("5"));
	EXPECT_EQ(&manager.GetDefMapRef(NHashedString("late.ndd")), &missing);
	EXPECT_EQ(missing.Root.Pairs.count, 0u);

	manager.Clear();
	EXPECT_TRUE(manager.GetDefMapRef(NHashedString("late.ndd")).Root.GetKeyValue(NHashedString("ID")) == "5");
}

TEST_F(DefMgr, DelegateRunsOncePerLoadAndItsChangesAreWhatEveryoneSees)
{
	content.Write("b.ndd", CookedMap("3"));
	manager.Delegate = RewritingDelegate;
	NDefFile& file = manager.GetDefMapRef(NHashedString("b.ndd"));
	manager.GetDefMapRef(NHashedString("b.ndd"));
	// A name without a file reaches the delegate too, so four requests for two names give two
	// calls.
	manager.GetDefMapRef(NHashedString("none.ndd"));
	manager.GetDefMapRef(NHashedString("none.ndd"));
	EXPECT_EQ(delegateCalls, (std::vector<std::string>{"b.ndd", "none.ndd"}));
	EXPECT_TRUE(file.Root.GetKeyValue(NHashedString("Delegate")) == "rewritten");
	EXPECT_TRUE(file.Root.GetKeyValue(NHashedString("ID")) == "3");

	manager.Clear();
	EXPECT_EQ(manager.Delegate, RewritingDelegate);
	manager.GetDefMapRef(NHashedString("b.ndd"));
	EXPECT_EQ(delegateCalls.size(), 3u);
}

TEST_F(DefMgr, ReferencesSurviveLaterLoads)
{
	content.Write("keep.ndd", CookedMap("9"));
	NDefFile& kept = manager.GetDefMapRef(NHashedString("keep.ndd"));
	for (int i = 0; i < 200; i++)
	{
		// None of these files exists, so each request caches another empty tree while kept must
		// stay at its address.
		manager.GetDefMapRef(NHashedString(("other" + std::to_string(i) + ".ndd").c_str()));
	}
	EXPECT_EQ(&manager.GetDefMapRef(NHashedString("keep.ndd")), &kept);
	EXPECT_TRUE(kept.Root.GetKeyValue(NHashedString("ID")) == "9");
}

} // namespace
