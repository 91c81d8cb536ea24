#include <gtest/gtest.h>

#include "NTextHash.h"

namespace
{
struct HashCase
{
	char const* text;
	int djb2;
	int caseInsensitive;
	int elf;
};

void PrintTo(HashCase const& c, std::ostream* out)
{
	*out << testing::PrintToString(c.text);
}

class TextHash : public testing::TestWithParam<HashCase>
{
};
} // namespace

TEST_P(TextHash, MatchesTheReferenceValues)
{
	EXPECT_EQ(GetTextHashValue(GetParam().text), GetParam().djb2);
	EXPECT_EQ(GetCaseInsensitiveTextHashValue(GetParam().text), GetParam().caseInsensitive);
	EXPECT_EQ(GetTextHashValue_ELF(GetParam().text), GetParam().elf);
}

// Bytes above 0x7F count as negative; sums wrap at 32 bits.
INSTANTIATE_TEST_SUITE_P(Containers, TextHash,
                         testing::Values(HashCase{"", 5381, 5381, 0}, HashCase{"a", 177670, 177670, 0x61},
                                         HashCase{"NULL", 2089371840, 2090557760, 342540},
                                         HashCase{"null", 2090557760, 2090557760, 482348},
                                         HashCase{"Hello, World", -1875547955, -1327225587, 179461172},
                                         HashCase{"\xff\x80"
                                                  "abc",
                                                  128475338, 128475338, 252221555},
                                         HashCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", -694640956, -367938044,
                                                  4729450},
                                         HashCase{"[Z]@", 2089845015, 2089879863, 397328}));
