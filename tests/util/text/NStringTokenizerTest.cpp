/*
 * Checks how NString::Tokenize cuts text into words, numbers, quoted strings, entities and
 * symbols, and how the symbol table steers it. That table, NString::Symbols, is static, so the
 * fixture seeds the standard symbols before and after each test and a test may replace them
 * freely. Token lists go through Tokens, which turns the result into standard strings for
 * comparison.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "NString.h"

namespace
{
std::vector<std::string> Texts(NUtilVector<NString> const& strings)
{
	std::vector<std::string> texts;
	for (NString const& s : strings)
	{
		texts.push_back(s.GetText());
	}
	return texts;
}

NUtilVector<NString> Listed(std::vector<char const*> const& texts)
{
	NUtilVector<NString> list;
	for (char const* text : texts)
	{
		list.push(text);
	}
	return list;
}

class NStringTokenizer : public testing::Test
{
protected:
	void SetUp() override { NString::SeedStandardSymbols(); }
	void TearDown() override { NString::SeedStandardSymbols(); }

	static std::vector<std::string> Tokens(char const* source, int* chunks = nullptr)
	{
		NUtilVector<NString> tokens;
		// The old entry must be gone from the result, which shows that Tokenize replaces the list.
		tokens.push("stale");
		int const result = NString(source).Tokenize(tokens);
		if (chunks)
		{
			*chunks = result;
		}
		return Texts(tokens);
	}
};

struct TokenCase
{
	char const* source;
	std::vector<std::string> tokens;
};

// Tokens is a protected member of the fixture, which a free function cannot name, so the tests
// pass it in.
void ExpectTokens(std::vector<TokenCase> const& cases,
                  std::vector<std::string> (*tokenize)(char const*, int*))
{
	for (TokenCase const& c : cases)
	{
		EXPECT_EQ(tokenize(c.source, nullptr), c.tokens) << c.source;
	}
}
} // namespace

// At each place the longest symbol wins, so "a***b" gives "**" and then "*". A character in no
// symbol, such as "$", is dropped but still separates its neighbours.
TEST_F(NStringTokenizer, SymbolsTakeTheLongestMatch)
{
	ExpectTokens(
	    {
	        {"a=b", {"a", "=", "b"}},
	        {"x<<=2", {"x", "<<=", "2"}},
	        {"a==b", {"a", "==", "b"}},
	        {"a**=b", {"a", "**=", "b"}},
	        {"a***b", {"a", "**", "*", "b"}},
	        {"!==", {"!=", "="}},
	        {"f(a,b);", {"f", "(", "a", ",", "b", ")", ";"}},
	        {"a$b", {"a", "b"}},
	        {"#x", {"#", "x"}},
	    },
	    Tokens);
}

// A minus directly before a number belongs to it, even after another number: "1-2" gives "1" and
// "-2", not a subtraction. Hexadecimal digits are taken in lower case only, so "0x1F" splits
// before the F. An unclosed quote keeps the rest of the text.
TEST_F(NStringTokenizer, WordsNumbersStringsAndEntities)
{
	ExpectTokens(
	    {
	        {"_foo9 bar", {"_foo9", "bar"}},
	        {"-1.5f", {"-1.5f"}},
	        {"-.5", {"-.5"}},
	        {".5", {".5"}},
	        {"0xff", {"0xff"}},
	        {"0x1F", {"0x1", "F"}},
	        {"0x1x2", {"0x1", "x2"}},
	        {"1.5fx", {"1.5fx"}},
	        {"1.5f2", {"1.5f", "2"}},
	        {"1x2", {"1x2"}},
	        {"12ab", {"12", "ab"}},
	        {"a-b", {"a", "-", "b"}},
	        {"a-1", {"a", "-1"}},
	        {"1-2", {"1", "-2"}},
	        {"-x", {"-", "x"}},
	        {"a.b", {"a", ".", "b"}},
	        {"'a b' c", {"'a b'", "c"}},
	        {"\"it's\"x", {"\"it's\"", "x"}},
	        {"'say \"hi\"'", {"'say \"hi\"'"}},
	        {"'ab", {"'ab"}},
	        {"f('a b',\"c\")", {"f", "(", "'a b'", ",", "\"c\"", ")"}},
	        {"&amp;x", {"&amp;", "x"}},
	        {"a&&b", {"a", "&&b"}},
	        {"&open ended", {"&open", "ended"}},
	    },
	    Tokens);
}

TEST_F(NStringTokenizer, ChunksAtWhiteSpaceOutsideQuotes)
{
	struct Case
	{
		char const* source;
		// One more than the number of white-space characters outside quotes, so it also counts
		// empty chunks: "a  b" has two spaces and gives 3.
		int chunks;
		std::vector<std::string> tokens;
	} const cases[] = {
	    {"", 1, {}},
	    {"a  b", 3, {"a", "b"}},
	    {" a\tb\nc\r\n", 6, {"a", "b", "c"}},
	    {"'a b' c", 2, {"'a b'", "c"}},
	    {"\"a 'b c\" d", 2, {"\"a 'b c\"", "d"}},
	    {"'never closed ends", 1, {"'never closed ends"}},
	};
	for (Case const& c : cases)
	{
		int chunks = 0;
		EXPECT_EQ(Tokens(c.source, &chunks), c.tokens) << c.source;
		EXPECT_EQ(chunks, c.chunks) << c.source;
	}
}

TEST_F(NStringTokenizer, StandardSymbolsAreSortedLongestFirst)
{
	ASSERT_EQ(NString::Symbols.count, 49u);
	int perLength[4] = {};
	for (unsigned int i = 0; i < NString::Symbols.count; ++i)
	{
		int const length = NString::Symbols[i].byteLength;
		// The length is used as an index into perLength, so a wrong one must end the test first.
		ASSERT_TRUE(length >= 1 && length <= 3) << NString::Symbols[i].GetText();
		++perLength[length];
		if (i > 0)
		{
			EXPECT_GE(NString::Symbols[i - 1].byteLength, length);
		}
	}
	EXPECT_EQ(perLength[3], 3);
	EXPECT_EQ(perLength[2], 21);
	EXPECT_EQ(perLength[1], 25);
}

TEST_F(NStringTokenizer, SeededSymbolsReplaceTheTable)
{
	srand(7);
	NString::SeedSymbols(Listed({"=", "+", "==", "=>"}));
	EXPECT_EQ(NString::Symbols.count, 4u);
	// Without "+=" in this table the text splits into "+" and "=", and "<" disappears.
	EXPECT_EQ(Tokens("a==b=>c+=d<e", nullptr),
	          (std::vector<std::string>{"a", "==", "b", "=>", "c", "+", "=", "d", "e"}));

	NString::SeedSymbols(NUtilVector<NString>());
	// With no symbols left, the operators and brackets vanish but still end words.
	EXPECT_EQ(Tokens("a+b (c)", nullptr), (std::vector<std::string>{"a", "b", "c"}));
}

// An empty symbol would match anywhere without using up a character, so it must not hold up the
// scan or add empty tokens.
TEST_F(NStringTokenizer, AnEmptySymbolNeverMatches)
{
	NString::SeedSymbols(Listed({"", "+"}));
	EXPECT_EQ(Tokens("a+-b", nullptr), (std::vector<std::string>{"a", "+", "b"}));
}
