/*
 * Checks the text helpers against small tables of inputs and expected results, most of them walked
 * by a loop that prints the input of a failing case. Helpers that return a raw char buffer have it
 * put straight into an Owned, which frees it with delete[] even when an ASSERT leaves the test
 * early. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "NTextHelpers.h"

namespace
{
// Owns a buffer made with new[], or holds null.
struct Owned
{
	explicit Owned(char* buffer) : text(buffer) {}
	~Owned() { delete[] text; }
	// Copying is barred because two owners would delete[] the same buffer twice.
	Owned(Owned const&) = delete;
	Owned& operator=(Owned const&) = delete;
	char* text;
};
} // namespace

TEST(NTextHelpers, StringCopyTakesTheWholeTextOrItsFirstBytes)
{
	struct Case
	{
		char const* source;
		// A count of -1 takes the whole text, and one past the end stops at the end: "abc" with 10
		// gives "abc".
		int count;
		// Null here means the helper must return null, which differs from the empty text that a
		// count of 0 gives.
		char const* expected;
	} const cases[] = {
	    {"abc", 2, "ab"}, {"abc", -1, "abc"}, {"abc", 10, "abc"},
	    {"abc", 0, ""},   {"", -1, ""},       {nullptr, 3, nullptr},
	};
	for (Case const& c : cases)
	{
		Owned copy(StringCopy(c.source, c.count));
		if (!c.expected)
		{
			EXPECT_EQ(copy.text, nullptr);
			continue;
		}
		ASSERT_NE(copy.text, nullptr);
		EXPECT_STREQ(copy.text, c.expected) << c.source << " " << c.count;
		// Even a whole copy must be a new buffer, since Owned passes it to delete[] and a literal
		// must not end up there.
		EXPECT_NE(copy.text, c.source);
	}
	char writable[] = "xyz";
	Owned fromWritable(StringCopy(writable, 1));
	EXPECT_STREQ(fromWritable.text, "x");
}

TEST(NTextHelpers, StringCatJoinsOrGivesNullForAMissingText)
{
	Owned whole(StringCat("ab", "cd"));
	EXPECT_STREQ(whole.text, "abcd");
	// Each count belongs to the text before it: one byte of "ab" and two of "cd" give "acd".
	Owned counted(StringCat("ab", 1, "cd", 2));
	EXPECT_STREQ(counted.text, "acd");
	Owned nothingFromFirst(StringCat("ab", 0, "cd", 1));
	EXPECT_STREQ(nothingFromFirst.text, "c");

	// The temporary Owned lives until the comparison is done, so a buffer returned by mistake
	// would still be freed.
	EXPECT_EQ(Owned(StringCat(nullptr, "cd")).text, nullptr);
	EXPECT_EQ(Owned(StringCat("ab", nullptr)).text, nullptr);
	EXPECT_EQ(Owned(StringCat(nullptr, 1, "cd", 2)).text, nullptr);
	EXPECT_EQ(Owned(StringCat("ab", 1, nullptr, 2)).text, nullptr);
}

TEST(NTextHelpers, StringCatByCountKeepsInnerNulBytes)
{
	// Neither array ends in a NUL, so the counts alone tell where each one stops.
	char const first[] = {'a', 0, 'b'};
	char const second[] = {0, 'c'};
	Owned joined(StringCat(first, 3, second, 2));
	// Three bytes, two bytes and the closing NUL. The check compares memory because a string
	// comparison would stop at the second byte.
	char const expected[] = {'a', 0, 'b', 0, 'c', 0};
	EXPECT_EQ(std::memcmp(joined.text, expected, sizeof expected), 0);
}

TEST(NTextHelpers, StripNonAlphanumericKeepsIdentifierBytesInLowerCase)
{
	struct Case
	{
		char const* source;
		char const* expected;
	} const cases[] = {
	    {"Foo-Bar_9!", "foobar_9"}, {"", ""}, {"!@#", ""}, {"ABC xyz", "abcxyz"}, {"caf\xC3\xA9", "caf"},
	};
	for (Case const& c : cases)
	{
		std::string source = c.source;
		// The allocating version has to run first: the inline one below overwrites the source.
		Owned stripped(StripNonAlphanumeric_Alloc(source.data()));
		EXPECT_STREQ(stripped.text, c.expected) << c.source;

		// The inline version works through a raw pointer, so the string keeps its old size:
		// "Foo-Bar_9!" stays 10 bytes long, with 8 kept and the last 2 expected to be zero.
		EXPECT_EQ(StripNonAlphanumeric_Inline(source.data()), 0);
		EXPECT_STREQ(source.c_str(), c.expected) << c.source;
		// The bytes after the kept ones are all cleared.
		for (size_t i = std::strlen(c.expected); i < source.size(); ++i)
		{
			EXPECT_EQ(source[i], 0) << c.source << " at " << i;
		}
	}
}

TEST(NTextHelpers, StringToBoolReadsWordsAndNumbers)
{
	// Words match in either case but only as a whole, so "truest" and " true" are false. Numbers
	// need only start the text: "7 dwarves" is true through its 7.
	struct Case
	{
		char const* text;
		bool expected;
	} const cases[] = {
	    {"TRUE", true}, {"t", true},      {"Yes", true},     {"Y", true},         {"On", true},
	    {"1", true},    {"2", true},      {"-1", true},      {"7 dwarves", true}, {"false", false},
	    {"F", false},   {"NO", false},    {"n", false},      {"off", false},      {"0", false},
	    {"", false},    {"maybe", false}, {"truest", false}, {" true", false},    {nullptr, false},
	};
	for (Case const& c : cases)
	{
		// A null text is replaced before printing, as streaming a null char pointer is undefined.
		EXPECT_EQ(StringToBool(c.text), c.expected) << (c.text ? c.text : "(null)");
	}
}

TEST(NTextHelpers, RomanNumeralsOfOneTo3999)
{
	struct Case
	{
		int value;
		char const* expected;
	} const cases[] = {
	    {1, "I"},
	    {4, "IV"},
	    {9, "IX"},
	    {14, "XIV"},
	    {40, "XL"},
	    {90, "XC"},
	    {400, "CD"},
	    {900, "CM"},
	    {1994, "MCMXCIV"},
	    {2024, "MMXXIV"},
	    {3888, "MMMDCCCLXXXVIII"},
	    {3999, "MMMCMXCIX"},
	    {0, ""},
	    {-5, ""},
	    {4000, ""},
	};
	for (Case const& c : cases)
	{
		NString const numeral = RomanNumeral(c.value);
		EXPECT_STREQ(numeral.GetText(), c.expected) << c.value;
		// The two helpers agree only within this range: outside it the numeral is empty, while the
		// character count still adds up digits.
		if (c.value >= 1 && c.value <= 3999)
		{
			EXPECT_EQ(TotalRomanNumeralChars(c.value), static_cast<int>(std::strlen(c.expected))) << c.value;
		}
	}
	// Summed over the decimal digits, whatever their count.
	EXPECT_EQ(TotalRomanNumeralChars(0), 0);
	EXPECT_EQ(TotalRomanNumeralChars(-5), 0);
	// The 4 takes two letters, the zeros none and the 8 four, which makes 6, although 40008 is too
	// large for a numeral.
	EXPECT_EQ(TotalRomanNumeralChars(40008), 6);
}

TEST(NTextHelpers, RomanNumeralCharsPerDigit)
{
	// Indexed by the digit: 4 is "IV" with two letters, 8 is "VIII" with four.
	int const expected[] = {0, 1, 2, 3, 2, 1, 2, 3, 4, 2};
	for (int digit = 0; digit < 10; ++digit)
	{
		EXPECT_EQ(RomanNumeralChars(digit), expected[digit]) << digit;
	}
	EXPECT_EQ(RomanNumeralChars(-1), 0);
	EXPECT_EQ(RomanNumeralChars(10), 0);
}

TEST(NTextHelpers, HexCharToIntOfDigitsAndTheirNeighbours)
{
	// The refused characters are those just outside the three accepted ranges in ASCII, such as
	// '/' before '0' and ':' after '9', so a bound that is off by one fails here.
	struct Case
	{
		char c;
		int expected;
	} const cases[] = {
	    {'0', 0},  {'9', 9},  {'a', 10}, {'f', 15}, {'A', 10}, {'F', 15},  {'G', -1},
	    {'g', -1}, {'/', -1}, {':', -1}, {'@', -1}, {'`', -1}, {'\0', -1}, {'\xFF', -1},
	};
	for (Case const& c : cases)
	{
		// Going through unsigned char prints '\xFF' as 255 even where char is signed.
		EXPECT_EQ(HexCharToInt(c.c), c.expected) << int(static_cast<unsigned char>(c.c));
	}
}
