/*
 * Tests how names are interned into a shared table of 1024 buckets and read back from integer ids.
 * An id holds the bucket, taken from a hash that ignores case, in its low 10 bits and the position
 * in that bucket's chain above them. Interning ignores case unless asked not to, and the first
 * spelling stored is the one returned. Entries outlive a test in the process table, so tests there
 * use names of their own and compare counts before and after; those needing exact positions or
 * totals run on a fresh table.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "NHashedString.h"
#include "NHashedStringTable.h"
#include "NTextHash.h"

namespace
{
int Bucket(NHashedString const& name)
{
	// The mask keeps the low 10 bits: id 1344 is 1 << 10 | 320, so bucket 320 and position 1.
	return name.id & 0x3FF;
}

int Position(NHashedString const& name)
{
	return name.id >> 10;
}

int EntryCount()
{
	int buckets, entries, shortest, longest;
	float mean, variance, deviation;
	// ReportStats fills all seven outputs; only the entry count is wanted here.
	NHashedStringTable::GetInstance()->ReportStats(buckets, entries, shortest, longest, mean, variance,
	                                               deviation);
	return entries;
}

// Tried from another thread: the table's mutex is recursive for its owner.
bool MutexIsFree()
{
	SDL_mutex* const mutex = NHashedStringTable::GetInstance()->mutex;
	bool locked = false;
	std::thread other(
	    [&]
	    {
		    // Returns 0 when the lock was taken and does not wait otherwise, so a mutex left
		    // locked shows as false instead of hanging the test. The thread that locked it must
		    // also unlock it.
		    locked = SDL_TryLockMutex(mutex) == 0;
		    if (locked)
			    SDL_UnlockMutex(mutex);
	    });
	other.join();
	return locked;
}

// Sets the process table aside so a test can see a table of its own.
class NHashedStringFreshTable : public testing::Test
{
protected:
	// Initialised before the constructor body clears Instance, so it still sees the process table.
	NHashedStringTable* const kept = NHashedStringTable::Instance;

	NHashedStringFreshTable() { NHashedStringTable::Instance = nullptr; }

	~NHashedStringFreshTable() override
	{
		// The order matters: DestroyInstance must act on the test's table before the kept one is
		// put back.
		NHashedStringTable::DestroyInstance();
		NHashedStringTable::Instance = kept;
	}
};
} // namespace

TEST(NHashedString, NullNameIsTheFirstEntryOfItsBucket)
{
	// Below 1024, so the position is 0 and the bucket is 320.
	EXPECT_EQ(gNullStr.id, 320);
	EXPECT_STREQ(gNullStr.getString(), "NULL");
	EXPECT_EQ(NHashedString(), gNullStr);
	EXPECT_EQ(NHashedString(nullptr), gNullStr);
	EXPECT_EQ(NHashedString(nullptr, true), gNullStr);
	EXPECT_EQ(NHashedString("null"), gNullStr);
}

TEST(NHashedString, CaseInsensitiveInterningKeepsTheFirstSpelling)
{
	NHashedString const first("HashTest_Foo");
	NHashedString const second("hashtest_foo");
	EXPECT_EQ(first, second);
	EXPECT_STREQ(second.getString(), "HashTest_Foo");
	EXPECT_EQ(Bucket(first), GetCaseInsensitiveTextHashValue("hashtest_foo") & 0x3FF);
}

TEST(NHashedString, CaseSensitiveInterningAddsItsOwnEntry)
{
	NHashedString const lower("hashtest_bar");
	int const entries = EntryCount();
	// No entry has exactly this spelling, so one is added further down the same chain; the bucket
	// matches because the hash ignores case.
	NHashedString const upper("HASHTEST_BAR", true);
	EXPECT_NE(upper, lower);
	EXPECT_EQ(Bucket(upper), Bucket(lower));
	EXPECT_GT(Position(upper), Position(lower));
	EXPECT_STREQ(upper.getString(), "HASHTEST_BAR");
	EXPECT_EQ(EntryCount(), entries + 1);

	EXPECT_EQ(NHashedString("HASHTEST_BAR", true), upper);
	EXPECT_EQ(NHashedString("HashTest_Bar"), lower);
	// The exact spelling is the first entry itself, so a case-sensitive request finds it and adds
	// nothing.
	EXPECT_EQ(NHashedString("hashtest_bar", true), lower);
	// Looking an id up again interns its text ignoring case: the first spelling wins.
	EXPECT_EQ(NHashedStringTable::GetInstance()->GetStringFromID(upper.id), lower);
}

TEST(NHashedString, LongNamesAreCutAndFoundAgain)
{
	std::string const longName = "HashTest_" + std::string(291, 'x');
	ASSERT_EQ(longName.size(), 300u);
	NHashedString const first(longName.c_str());
	int const entries = EntryCount();
	// Of the 300 bytes given, the first 255 are stored.
	EXPECT_EQ(std::string(first.getString()), longName.substr(0, 255));

	// A look-up must compare the cut text: matching all 300 bytes against the stored 255 would
	// fail and add another entry each time.
	EXPECT_EQ(NHashedString(longName.c_str()), first);
	EXPECT_EQ(NHashedString(longName.c_str(), true), first);
	EXPECT_EQ(NHashedString(longName.substr(0, 255).c_str()), first);
	EXPECT_EQ(NHashedStringTable::GetInstance()->GetStringFromID(first.id), first);
	EXPECT_EQ(EntryCount(), entries);

	// A 255-byte name is stored whole and differs from its 254-byte prefix.
	NHashedString const whole(longName.substr(0, 255).c_str());
	EXPECT_NE(NHashedString(longName.substr(0, 254).c_str()), whole);
}

namespace
{
struct MissingCase
{
	char const* name;
	// In the cases below, 5000 << 10 | 320 asks for position 5000 of bucket 320, -1 << 10 | 320 is
	// -704 and gives position -1, and INT32_MIN means bucket 0 at position -2097152.
	int id;
};

void PrintTo(MissingCase const& c, std::ostream* out)
{
	*out << c.name;
}

class NHashedStringMissing : public testing::TestWithParam<MissingCase>
{
};
} // namespace

TEST_P(NHashedStringMissing, IdsWithoutAnEntryGiveNoText)
{
	NHashedString name;
	// Written directly, since interning would hand out only ids that have an entry.
	name.id = GetParam().id;
	EXPECT_EQ(name.getString(), nullptr);
	// The path that finds nothing must release the lock as well, or other threads would block on
	// their next name.
	EXPECT_TRUE(MutexIsFree());
	EXPECT_EQ(NHashedStringTable::GetInstance()->GetStringFromID(GetParam().id), gNullStr);
	EXPECT_TRUE(MutexIsFree());
}

// Bucket 320 holds "NULL" and whatever shares its bucket; the tests intern a few dozen names.
INSTANTIATE_TEST_SUITE_P(Containers, NHashedStringMissing,
                         testing::Values(MissingCase{"beyondTheChain", 5000 << 10 | 320},
                                         MissingCase{"negativePosition", -1 << 10 | 320},
                                         MissingCase{"minimum", INT32_MIN}),
                         [](testing::TestParamInfo<MissingCase> const& info) { return info.param.name; });

TEST(NHashedString, LaterChainPositionsSortAfterHeads)
{
	NHashedString const head("hashtest_order");
	NHashedString const second("HASHTEST_ORDER", true);
	ASSERT_GE(Position(second), 1);
	EXPECT_TRUE(gNullStr < second);
	// Head entries have ids 0 to 1023, while position 1 or later means an id of at least 1024.
	for (int bucket = 0; bucket < 1024; ++bucket)
	{
		NHashedString atHead;
		atHead.id = bucket;
		EXPECT_TRUE(atHead < second);
	}
}

TEST(NHashedString, ThreadsInterningTogetherAgree)
{
	// Each thread fills its own vector, so the table is all they share. The vector has its full
	// size beforehand, which keeps the references taken by the threads valid.
	std::vector<std::vector<int>> seen(4);
	std::vector<std::thread> threads;
	for (auto& ids : seen)
	{
		threads.emplace_back(
		    [&ids]
		    {
			    for (int i = 0; i < 300; ++i)
				    ids.push_back(NHashedString(("HashTest_Thread_" + std::to_string(i)).c_str()).id);
		    });
	}
	for (std::thread& thread : threads)
		thread.join();
	// Whichever thread adds a name first, all must get the same id; two threads adding it at once
	// would show as differing lists.
	for (auto const& ids : seen)
		EXPECT_EQ(ids, seen[0]);
	for (int i = 0; i < 300; ++i)
		EXPECT_EQ(std::string(NHashedString(("HashTest_Thread_" + std::to_string(i)).c_str()).getString()),
		          "HashTest_Thread_" + std::to_string(i));
}

TEST_F(NHashedStringFreshTable, ANewTableHoldsOnlyWhatIsInternedIntoIt)
{
	// The id is still 320, but bucket 320 of the new table is empty, so there is no text until
	// "null" is interned below and takes that place again.
	EXPECT_EQ(gNullStr.getString(), nullptr);
	NHashedString const first("HashTest_Fresh");
	EXPECT_EQ(Position(first), 0);
	EXPECT_EQ(NHashedString("null").id, 320);
	EXPECT_EQ(EntryCount(), 2);
}

TEST_F(NHashedStringFreshTable, StatisticsCoverEveryBucket)
{
	NHashedStringTable* const table = NHashedStringTable::GetInstance();
	// Giving the bucket directly bypasses the hash and fixes the chain lengths: "B" finds "b", so
	// bucket 0 holds two entries, bucket 7 one and the other 1022 none.
	table->add(0, "a", false);
	table->add(0, "b", false);
	table->add(0, "B", false);
	table->add(7, "c", false);
	int buckets, entries, shortest, longest;
	float mean, variance, deviation;
	table->ReportStats(buckets, entries, shortest, longest, mean, variance, deviation);
	EXPECT_EQ(buckets, 1024);
	EXPECT_EQ(entries, 3);
	EXPECT_EQ(shortest, 0);
	EXPECT_EQ(longest, 2);
	float const expectedMean = 3.0f / 1024;
	// The variance divides by all 1024 buckets, and each of the 1022 empty ones adds the square of
	// the mean.
	float const expectedVariance =
	    ((2 - expectedMean) * (2 - expectedMean) + (1 - expectedMean) * (1 - expectedMean) +
	     1022 * expectedMean * expectedMean) /
	    1024;
	EXPECT_FLOAT_EQ(mean, expectedMean);
	EXPECT_FLOAT_EQ(variance, expectedVariance);
	EXPECT_FLOAT_EQ(deviation, std::sqrt(expectedVariance));
	EXPECT_STREQ(table->getString(0, 1), "b");
	EXPECT_EQ(table->getString(0, 2), nullptr);
	EXPECT_EQ(table->getString(1, 0), nullptr);
}

// Thousands of names in one bucket, with spellings in capitals interned case-sensitively among
// them: ids keep counting chain positions in interning order, every spelling finds its own entry
// again and the text of every id reads back, however long the chain.
TEST_F(NHashedStringFreshTable, AHugeBucketChainKeepsItsIdsAndSpellings)
{
	int const bucket = GetCaseInsensitiveTextHashValue("HashTest_Chain_0") & 0x3FF;
	std::vector<std::string> names;
	// Tries numbered names until 2000 fall into the bucket of the first one.
	for (int i = 0; names.size() < 2000; ++i)
	{
		std::string const name = "HashTest_Chain_" + std::to_string(i);
		if ((GetCaseInsensitiveTextHashValue(name.c_str()) & 0x3FF) == bucket)
			names.push_back(name);
	}
	// Every tenth name is also interned in capitals, as an entry of its own.
	std::vector<std::string> spellings;
	for (size_t i = 0; i < names.size(); ++i)
	{
		std::string capitals = names[i];
		for (char& c : capitals)
			c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
		// Gives 200 capital spellings among the 2000; the rest repeat the name and must find its
		// entry.
		spellings.push_back(i % 10 == 0 ? capitals : names[i]);
	}
	std::vector<int> ids;
	std::vector<int> spellingIds;
	// Counts the entries expected in the chain so far: name 0 takes 0 and its capitals 1, names 1
	// to 9 take 2 to 10, name 10 takes 11 and its capitals 12.
	int position = 0;
	for (size_t i = 0; i < names.size(); ++i)
	{
		ids.push_back(NHashedString(names[i].c_str()).id);
		EXPECT_EQ(ids.back(), position++ << 10 | bucket) << names[i];
		spellingIds.push_back(NHashedString(spellings[i].c_str(), true).id);
		EXPECT_EQ(spellingIds.back(), i % 10 == 0 ? position++ << 10 | bucket : ids.back()) << spellings[i];
	}
	int const entries = EntryCount();
	for (size_t i = 0; i < names.size(); ++i)
	{
		EXPECT_EQ(NHashedString(spellings[i].c_str()).id, ids[i]) << "any case finds the first spelling";
		EXPECT_EQ(NHashedString(names[i].c_str(), true).id, ids[i]);
		EXPECT_EQ(NHashedString(spellings[i].c_str(), true).id, spellingIds[i]);
		NHashedString spelled;
		spelled.id = spellingIds[i];
		EXPECT_EQ(spelled.getString(), spellings[i]);
		// The text of a capital id is interned again ignoring case, so it comes back as the id of
		// the first spelling.
		EXPECT_EQ(NHashedStringTable::GetInstance()->GetStringFromID(spellingIds[i]).id, ids[i]);
	}
	EXPECT_EQ(EntryCount(), entries);
	NHashedString beyond;
	// After the loop position is 2200, one past the last entry of the chain.
	beyond.id = position << 10 | bucket;
	EXPECT_EQ(beyond.getString(), nullptr);

	// Chains are kept per bucket: the same text given to two buckets is stored in each.
	NHashedStringTable* const table = NHashedStringTable::GetInstance();
	int const other = (bucket + 1) & 0x3FF;
	// add returns the chain position, so the same text in another case must give this value again,
	// while the next bucket starts its own chain at 0.
	int const length = table->add(other, "HashTest_Chain_Shared", false);
	EXPECT_EQ(table->add((bucket + 2) & 0x3FF, "HashTest_Chain_Shared", false), 0);
	EXPECT_EQ(table->add(other, "hashtest_chain_shared", false), length);
}
