#include <gtest/gtest.h>

#include "NTextIndex.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// The hash whose home is the last slot at every size: its runs of slots wrap round to the first.
uint32_t LastSlotHash()
{
	// The inverse of the index's odd multiplier modulo 2^32, by Newton's iteration.
	uint32_t const multiplier = 2654435769u;
	uint32_t inverse = multiplier;
	for (int i = 0; i < 5; ++i)
		inverse *= 2u - multiplier * inverse;
	return 0xFFFFFFFFu * inverse;
}
} // namespace

// Hundreds of texts under one hash, each also stored in capitals and found ignoring case: the run
// of slots wraps round the end at every size the index grows through, and still every search
// ignoring case finds the first spelling stored, every exact search its own.
TEST(NTextIndex, TextsOfOneHashKeepTheirOrderAsTheIndexGrows)
{
	uint32_t const hash = LastSlotHash();
	std::vector<std::string> names;
	std::vector<std::string> capitals;
	for (int i = 0; i < 300; ++i)
	{
		names.push_back("Name_" + std::to_string(i));
		capitals.push_back("NAME_" + std::to_string(i));
	}
	NTextIndex index(true);
	for (int i = 0; i < 300; ++i)
	{
		EXPECT_EQ(index.Add(names[i].c_str(), hash, 2 * i), 2 * i);
		index.Insert(capitals[i].c_str(), hash, 2 * i + 1);
		EXPECT_EQ(index.Add(capitals[i].c_str(), hash, -5), 2 * i) << "the first spelling stays";
	}
	for (int i = 0; i < 300; ++i)
	{
		std::string const lower = "name_" + std::to_string(i);
		EXPECT_EQ(index.Find(lower.c_str(), hash), 2 * i) << lower;
		EXPECT_EQ(index.Find(capitals[i].c_str(), hash, false), 2 * i + 1) << capitals[i];
		EXPECT_EQ(index.Find(names[i].c_str(), hash, false), 2 * i) << names[i];
		EXPECT_EQ(index.Find(lower.c_str(), hash, false), -1) << lower;
	}
	EXPECT_EQ(index.Find("Name_300", hash), -1);
	EXPECT_EQ(index.Find("Name_0", hash + 1), -1) << "another hash is another text";

	index.Clear(10);
	EXPECT_EQ(index.Find("Name_0", hash), -1);
	EXPECT_EQ(index.Add("Name_0", hash, 7), 7);
}

namespace
{
// Texts stored side by side under one hash, so that every search compares them: each pair differs
// in its length or its last byte only, at every place a text can end in its record.
struct NeighbourCase
{
	char const* name;
	std::string first;
	std::string second;
};

void PrintTo(NeighbourCase const& c, std::ostream* out)
{
	*out << c.name;
}

class NTextIndexNeighbours : public testing::TestWithParam<NeighbourCase>
{
};
} // namespace

TEST_P(NTextIndexNeighbours, EachTextFindsItsOwnNumber)
{
	uint32_t const hash = 77;
	NTextIndex index(false);
	// The index keeps copies: the caller's texts change after they are stored.
	std::string first = GetParam().first;
	std::string second = GetParam().second;
	index.Insert(first.c_str(), hash, -3);
	index.Insert(second.c_str(), hash, INT32_MIN);
	first.assign(first.size(), '?');
	second.assign(second.size(), '!');
	EXPECT_EQ(index.Find(GetParam().first.c_str(), hash), -3);
	EXPECT_EQ(index.Find(GetParam().second.c_str(), hash), INT32_MIN);
	EXPECT_EQ(index.Find((GetParam().first + "x").c_str(), hash), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Records, NTextIndexNeighbours,
    testing::Values(NeighbourCase{"emptyAndOneByte", "", "a"}, NeighbourCase{"threeAndFour", "abc", "abcd"},
                    NeighbourCase{"fourAndFive", "abcd", "abcde"},
                    NeighbourCase{"lastByteOfAWord", "abcdefg", "abcdefh"},
                    NeighbourCase{"longest", std::string(254, 'n') + "a", std::string(254, 'n') + "b"},
                    NeighbourCase{"longestAndShorter", std::string(255, 'n'), std::string(254, 'n')}),
    [](testing::TestParamInfo<NeighbourCase> const& info) { return info.param.name; });

// Spellings differing only in the case of their last byte, stored in an index that ignores case and
// in one that does not.
TEST(NTextIndex, CaseVariantsDifferingInTheirLastByte)
{
	uint32_t const hash = NTextIndex::Hash("abcdefgh");
	NTextIndex anyCase(true);
	NTextIndex exact(false);
	for (NTextIndex* index : {&anyCase, &exact})
	{
		EXPECT_EQ(index->Add("abcdefgh", hash, 1), 1);
		EXPECT_EQ(index->Add("abcdefgH", hash, 2), index == &anyCase ? 1 : 2);
	}
	EXPECT_EQ(anyCase.Find("ABCDEFGH", hash), 1);
	EXPECT_EQ(anyCase.Find("abcdefgH", hash, false), -1);
	EXPECT_EQ(exact.Find("abcdefgH", hash), 2);
	EXPECT_EQ(exact.Find("ABCDEFGH", hash), -1);
	EXPECT_EQ(exact.Find("ABCDEFGH", hash, true), 1);
}
