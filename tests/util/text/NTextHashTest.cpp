#include <gtest/gtest.h>

#include "NTextHash.h"

#include <cstdint>
#include <string>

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

// The hashes take several bytes a step: texts of every length up to a few steps, of every byte
// value and with capitals in every place, hash as the byte-at-a-time definition does.
TEST(TextHashSteps, AgreeWithOneByteAtATime)
{
	auto byteAtATime = [](std::string const& text, bool ignoreCase)
	{
		uint32_t hash = 5381;
		for (char c : text)
		{
			if (ignoreCase && c >= 'A' && c <= 'Z')
				c = static_cast<char>(c + 0x20);
			hash = hash * 33 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
		}
		return static_cast<int>(hash);
	};
	unsigned int seed = 12345;
	for (int round = 0; round < 2000; ++round)
	{
		std::string text;
		for (int length = round % 37; length > 0; --length)
		{
			seed = seed * 1103515245u + 12345u;
			// Mostly the letters around A-Z and a-z, the rest any byte but NUL.
			unsigned int const pick = seed >> 16;
			char const c = pick % 3 ? static_cast<char>('@' + pick % 60) : static_cast<char>(1 + pick % 255);
			text.push_back(c);
		}
		EXPECT_EQ(GetTextHashValue(text.c_str()), byteAtATime(text, false)) << testing::PrintToString(text);
		EXPECT_EQ(GetCaseInsensitiveTextHashValue(text.c_str()), byteAtATime(text, true))
		    << testing::PrintToString(text);
	}
}
