/*
 * Checks the INI dialect that NINIFileParser accepts, its callback and map forms, and
 * TrimWhitespace. Parse turns the callbacks of one run into a list of strings, which the
 * INIParseTable cases compare with the expected calls in text order. The later tests call the
 * parser themselves where the length, the resulting map or the trimming is the point.
 */
#include "NINIFileParser.h"
#include "NUtilMapIter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// One callback as "section|name|value", with "-" standing for a null section.
std::vector<std::string> Parse(const std::string& text)
{
	// An exact-size copy with no NUL after it, so that any read past the length shows.
	std::unique_ptr<char[]> bytes(new char[text.size() ? text.size() : 1]);
	// Copies the characters without a terminator. The buffer has at least one byte, so empty text
	// still passes a valid pointer with length 0.
	text.copy(bytes.get(), text.size());
	std::vector<std::string> calls;
	NINIFileParser parser;
	parser.ParseINIFileText(
	    bytes.get(), (int)text.size(),
	    [](const char* section, const char* name, const char* value, void* user)
	    {
		    // Section may be null and must be replaced before a std::string is built from it; name
		    // and value are used as they come, so an empty one leaves nothing between the bars, as
		    // in "-||".
		    static_cast<std::vector<std::string>*>(user)->push_back(std::string(section ? section : "-") +
		                                                            "|" + name + "|" + value);
	    },
	    &calls);
	return calls;
}

// One row of the table: the text to parse and the callbacks expected from it, in Parse's notation.
// The title becomes part of the test's name, so it must be unique and hold letters, digits or
// underscores.
struct ParseCase
{
	const char* title;
	std::string text;
	std::vector<std::string> calls;
};

class INIParseTable : public testing::TestWithParam<ParseCase>
{
};

TEST_P(INIParseTable, GivesPairsInTextOrder)
{
	EXPECT_EQ(Parse(GetParam().text), GetParam().calls);
}

// With these a line reaches 700 + 1 + 300 = 1001 characters, and the cases expect every one of
// them back, so no length limit of that order may cut a name, value or section.
const std::string value300(300, 'v');
const std::string name700(700, 'n');

// The first separator on a line splits it, whichever kind it is: "k = a:b" gives k and "a:b", "k :
// a=b" gives k and "a=b". A header line is also searched for a pair, so "[S]x=1" opens S and then
// reports the name "[S]x". Texts with a NUL inside need their length spelled out, such as 12 for
// "a=1\nb=2\0c=3\n". The literal before "b=2" is split because b is a hex digit and would
// otherwise join the escape \xBF.
INSTANTIATE_TEST_SUITE_P(
    Dialect, INIParseTable,
    testing::Values(ParseCase{"ByteOrderMarkIsSkipped", "\xEF\xBB\xBF[S]\na=1", {"S|a|1"}},
                    ParseCase{"TwoBytesOfAMarkAreText", "\xEF\xBB", {}},
                    ParseCase{"MarkOnlyOnceAtTheStart",
                              "a=1\n\xEF\xBB\xBF"
                              "b=2",
                              {"-|a|1", "-|\xEF\xBB\xBF"
                                        "b|2"}},
                    ParseCase{"EqualsBeforeColon", "k = a:b", {"-|k|a:b"}},
                    ParseCase{"ColonBeforeEquals", "k : a=b", {"-|k|a=b"}},
                    ParseCase{"CommentHoldingSeparator", "  ; a=1\n\t;b:2\nc=3", {"-|c|3"}},
                    ParseCase{"SemicolonInValueIsKept", "a = x ; y", {"-|a|x ; y"}},
                    ParseCase{"QuotesAndBackslashesAreOrdinary", "a=\"q\\n\"", {"-|a|\"q\\n\""}},
                    ParseCase{"HeaderKeepsInnerSpaces", "[ My Section ]\na=1", {" My Section |a|1"}},
                    ParseCase{"HeaderWithoutBracketTakesRestOfLine", "[Open\na=1", {"Open|a|1"}},
                    ParseCase{"IndentedHeader", "  [S]\na=1", {"S|a|1"}},
                    ParseCase{"PairsBeforeFirstHeaderHaveNullSection", "a=1\n[S]\nb=2", {"-|a|1", "S|b|2"}},
                    ParseCase{"HeaderWithSeparatorAlsoGivesPair", "[S]x=1", {"S|[S]x|1"}},
                    ParseCase{"CRLFLineEnds", "[S]\r\na=1\r\nb=2\r\n", {"S|a|1", "S|b|2"}},
                    ParseCase{"LoneCRLineEnds", "[S]\ra=1\rb=2", {"S|a|1", "S|b|2"}},
                    ParseCase{
                        "MixedEndsAndBlankLines", "\n\n[S]\r\n\r\n\ra=1\n\n\r\nb=2\n\n", {"S|a|1", "S|b|2"}},
                    ParseCase{"LineWithoutSeparatorIsDropped", "hello\na=1\n   \n", {"-|a|1"}},
                    ParseCase{"MissingEqualsDropsOnlyThatLine", "[S]\nname value\nb=2", {"S|b|2"}},
                    ParseCase{"NameAndValueTrimmed", " \t a \t=\t b c \t", {"-|a|b c"}},
                    ParseCase{"EmptyNameAndValue", "=\n:", {"-||", "-||"}},
                    ParseCase{"FurtherSeparatorsBelongToValue", "url=http://x=y", {"-|url|http://x=y"}},
                    ParseCase{"LongValue", "a=" + value300, {"-|a|" + value300}},
                    ParseCase{"LongLineLongNameLongSection",
                              "[" + name700 + "]\n" + name700 + "=" + value300,
                              {name700 + "|" + name700 + "|" + value300}},
                    ParseCase{"NulEndsTheParse", std::string("a=1\nb=2\0c=3\n", 12), {"-|a|1", "-|b|2"}},
                    ParseCase{"NulAtLineStartEndsTheParse", std::string("a=1\n\0b=2", 8), {"-|a|1"}},
                    ParseCase{"EmptyText", "", {}}, ParseCase{"TextEndingInsideAHeader", "[Sec", {}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.title); });

TEST(INIFileParser, LengthBoundsTheText)
{
	const char text[] = "a=1\nb=2";
	std::vector<std::string> calls;
	NINIFileParser parser;
	// Length 6 of the 7 characters ends the text right after "b=", so b is reported with an empty
	// value and the 2 behind the end must not appear.
	parser.ParseINIFileText(
	    text, 6,
	    [](const char*, const char* name, const char* value, void* user)
	    { static_cast<std::vector<std::string>*>(user)->push_back(std::string(name) + value); },
	    &calls);
	EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b"}));
}

TEST(INIFileParser, EveryPrefixOfAFileParsesWithinItsLength)
{
	const std::string text = "\xEF\xBB\xBF; comment\r\n[Section One]\r\nkey = value ; rest\r\n[Two]x:y\n\n" +
	                         name700 + "=" + value300 + "\r\n[" + name700 + "\rlast:1";
	// Has no expectations of its own: each cut, from the empty text to the whole, goes through
	// Parse's exact-size buffer, so the text ends once inside the mark, the comment, each header,
	// name, value and line end.
	for (size_t length = 0; length <= text.size(); length++)
	{
		Parse(text.substr(0, length));
	}
}

TEST(INIFileParser, MapFilesPreHeaderPairsUnderTheEmptySectionAndKeepsTheLastValue)
{
	const char text[] = "a=1\n[S]\nb=2\nb=3\n[T]\nb=4\n[S]\nc=5";
	NINITextMap map;
	NINIFileParser parser;
	// The size is reduced by one to leave out the literal's terminator. The second [S] adds to the
	// first, so S ends with b=3 and c=5, and the sections are "", S and T.
	parser.ParseINIFileTextToMap(text, sizeof(text) - 1, map);
	ASSERT_EQ(map.count, 3u);
	EXPECT_TRUE(map[NString("")][NString("a")] == "1");
	EXPECT_TRUE(map[NString("S")][NString("b")] == "3");
	EXPECT_TRUE(map[NString("S")][NString("c")] == "5");
	EXPECT_TRUE(map[NString("T")][NString("b")] == "4");
	EXPECT_EQ(map[NString("S")].count, 2u);
}

// A text and what must remain of it once both ends are trimmed.
struct TrimCase
{
	std::string text;
	std::string trimmed;
};

TEST(INIFileParser, TrimWhitespaceCutsAllSixSpaceCharacters)
{
	const std::vector<TrimCase> cases = {
	    {" \t\n\v\f\rab c \t\n\v\f\r", "ab c"}, {"abc", "abc"}, {"   ", ""}, {"", ""}};
	for (const TrimCase& c : cases)
	{
		// TrimWhitespace takes a writable buffer, so each case works on its own copy. The result
		// is read as a C string, which means its end must be terminated inside that buffer; spaces
		// within the text, as in "ab c", stay.
		std::string buffer = c.text;
		EXPECT_EQ(std::string(NINIFileParser::TrimWhitespace(buffer.data(), (int)buffer.size())), c.trimmed)
		    << "for \"" << c.text << "\"";
	}
	// A null text gives null back even with a length above zero.
	EXPECT_EQ(NINIFileParser::TrimWhitespace(nullptr, 3), nullptr);
}

} // namespace
