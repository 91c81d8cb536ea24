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
