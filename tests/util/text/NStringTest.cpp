/*
 * Pins down what NString promises, checking both the text of results and the fields text,
 * byteLength, charCount and asciiState behind them. Most tests run a table of inputs and expected
 * values through one operation. The helpers at the top read strings by byte length, because an
 * inline-image marker may hold NUL bytes that C text functions would stop at, and they tell an
 * empty string from a freed one. The last tests use texts on both sides of the 19-byte inline
 * limit to check that copies, moves and changes leave each string with storage that is valid for
 * it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "NHashedString.h"
#include "NString.h"

namespace
{
std::string Bytes(NString const& s)
{
	// A freed string has a byteLength of -1, which would turn into a huge size, so it is read as
	// zero bytes. GetText still gives a readable pointer then.
	return std::string(s.GetText(), s.byteLength > 0 ? s.byteLength : 0);
}

std::vector<std::string> Texts(NUtilVector<NString> const& strings)
{
	std::vector<std::string> texts;
	for (NString const& s : strings)
	{
		texts.push_back(Bytes(s));
	}
	return texts;
}

// An empty string points at the shared text_null, so the pointer itself is compared and not just
// the bytes.
void ExpectEmpty(NString const& s)
{
	EXPECT_EQ(s.text, NString::text_null);
	EXPECT_EQ(s.byteLength, 0);
	EXPECT_EQ(s.charCount, 0);
}

// Freed differs from empty: the pointer is null and both counts are -1 instead of 0.
void ExpectFreed(NString const& s)
{
	EXPECT_EQ(s.text, nullptr);
	EXPECT_EQ(s.byteLength, -1);
	EXPECT_EQ(s.charCount, -1);
}

// The inline-image marker: 0x7F and the ids of the two names, little-endian.
std::string Marker(NHashedString const& set, NHashedString const& glyph)
{
	std::string marker(1, '\x7F');
	for (int id : {set.id, glyph.id})
	{
		for (int i = 0; i < 4; ++i)
		{
			// Lowest byte first, so id 320 (0x140) becomes 40 01 00 00. With the 0x7F lead byte, a
			// marker takes 1 + 4 + 4 = 9 bytes. The cast keeps the shift free of the id's sign.
			marker += static_cast<char>((static_cast<unsigned int>(id) >> (8 * i)) & 0xFF);
		}
	}
	return marker;
}

// The null name's id, 320, has NUL bytes.
NString const& ImageWithNulBytes()
{
	// Both names are NULL, so the bytes are 7F 40 01 00 00 40 01 00 00. The marker is made on the
	// first call and shared afterwards.
	static NString const image = NString::ResolveMarkup("<img>NULL:NULL<img>");
	return image;
}

// One character in two UTF-8 bytes, for telling byte counts from character counts.
char const* const Eacute = "\xC3\xA9";
} // namespace

TEST(NString, ConstructionFromCText)
{
	struct Case
	{
		char const* source;
		// A negative count takes the whole text, a count past the end stops at the terminator, and
		// zero gives an empty string.
		int count;
		char const* expected;
	} const cases[] = {
	    {"abc", 2, "ab"},   {"ab", 10, "ab"}, {"abc", -1, "abc"},
	    {"abc", -5, "abc"}, {"abc", 0, ""},   {"", -1, ""},
	};
	for (Case const& c : cases)
	{
		NString const s(c.source, c.count);
		EXPECT_EQ(Bytes(s), c.expected) << c.source << " " << c.count;
		EXPECT_EQ(s.charCount, static_cast<int>(std::strlen(c.expected)));
		// asciiState stays 0 until ResolveAll has looked at the text.
		EXPECT_EQ(s.asciiState, 0);
	}
	ExpectEmpty(NString(nullptr, -1));
	ExpectEmpty(NString());
}

TEST(NString, ConstructionAndComparisonWithAName)
{
	NHashedString const name("SomeNameForText");
	NString const s(name);
	EXPECT_EQ(Bytes(s), "SomeNameForText");
	EXPECT_EQ(s.charCount, 15);
	EXPECT_TRUE(s == name);
	// The ^ operator ignores case while == and != respect it, so the upper-case text matches the
	// name here and still counts as different on the next line.
	EXPECT_TRUE(NString("SOMENAMEFORTEXT") ^ name);
	EXPECT_TRUE(NString("SOMENAMEFORTEXT") != name);
	EXPECT_EQ(Bytes(NString("x") + name), "xSomeNameForText");
}

TEST(NString, PerceivedLengthCountsCharactersAndMarkers)
{
	NString const image = NString::ResolveMarkup("<img>Set:Glyph<img>");
	NString withImage("a");
	// Appending an NString with += goes by its length and keeps the marker whole: withImage has 1
	// + 9 + 1 = 11 bytes but 3 characters.
	withImage += image;
	withImage += "b";
	NString twoImages(image);
	twoImages += image;
	struct Case
	{
		NString s;
		int bytes;
		int characters;
	} const cases[] = {
	    {"abc", 3, 3},
	    {Eacute, 2, 1},
	    {"\xE2\x82\xAC\xF0\x9F\x98\x80", 7, 2},
	    {image, 9, 1},
	    {withImage, 11, 3},
	    {twoImages, 18, 2},
	    {ImageWithNulBytes(), 9, 1},
	    // Bytes are not validated: any byte from 0x80 starts a character that takes
	    // the continuation bytes after it.
	    {"a\x80z", 3, 3},
	    {"\x80\x80", 2, 1},
	    {"\xC3\xA9\xA9\xA9", 4, 1},
	};
	for (Case const& c : cases)
	{
		EXPECT_EQ(c.s.byteLength, c.bytes) << Bytes(c.s);
		EXPECT_EQ(c.s.charCount, c.characters) << Bytes(c.s);
	}
}

// Long texts are counted several bytes a step: a character of several bytes, a marker or a 0x7F
// byte counts the same at every place among plain bytes, also across the steps.
TEST(NString, PerceivedLengthOfLongTextsAtEveryPlace)
{
	struct Special
	{
		std::string bytes;
		int characters;
	} const specials[] = {
	    {"\xC3\xA9", 1},
	    {"\xF0\x9F\x98\x80", 1},
	    {"\x7F" "ABCDEFGH", 1},
	    {"\x80\x80\x80", 1},
	    {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 5},
	};
	for (Special const& special : specials)
	{
		// The varying lead and tail put the special bytes at different offsets from both ends, so
		// counting that goes wrong at a step's edge or in the leftover bytes shows up here.
		for (int before = 0; before < 20; ++before)
		{
			for (int after : {0, 1, 7, 8, 9, 17})
			{
				std::string const bytes = std::string(before, 'x') + special.bytes + std::string(after, '~');
				NString const s(bytes.c_str(), static_cast<int>(bytes.size()));
				// Each filler byte counts as one character. With 3 bytes before and 7 after, the
				// two-byte character makes 12 bytes but 3 + 1 + 7 = 11 characters.
				EXPECT_EQ(s.charCount, before + special.characters + after) << Bytes(s);
			}
		}
	}
	// A marker cut short by the end of the text still counts once.
	std::string const cut = std::string(10, 'x') + "\x7F" "AB";
	EXPECT_EQ(NString(cut.c_str(), static_cast<int>(cut.size())).charCount, 11);
}

TEST(NString, CharacterAndByteCountsOfAPrefix)
{
	// The bytes are laid out as "a" at 0, the accented letter at 1 and 2, the marker at 3 to 11
	// and "z" at 12.
	NString s("a");
	s += Eacute;
	s += NString::ResolveMarkup("<img>Set:Glyph<img>");
	s += "z"; // 13 bytes, 4 characters
	struct Case
	{
		int n;
		// Characters that begin within the first n bytes. A cut character counts in full: n = 2
		// ends inside the accented letter and gives 2, and n = 4 holds one marker byte and gives
		// 3.
		int percLen;
		// Bytes taken by the first n characters, so n = 3 gives 1 + 2 + 9 = 12. A negative n, or
		// one beyond the end, gives the whole text in both directions.
		int realLen;
	} const cases[] = {
	    {0, 0, 0},   {1, 1, 1},   {2, 2, 3},   {3, 2, 12},  {4, 3, 13},
	    {12, 3, 13}, {13, 4, 13}, {14, 4, 13}, {-1, 4, 13},
	};
	for (Case const& c : cases)
	{
		EXPECT_EQ(s.CalcPercLen(c.n), c.percLen) << c.n;
		EXPECT_EQ(s.PercToRealLen(c.n), c.realLen) << c.n;
	}
	// Pieces are not counted, so they have no characters to measure.
	EXPECT_EQ(s.Left(5).PercToRealLen(2), 0);
	EXPECT_EQ(NString().CalcPercLen(-1), 0);
}

// Null text acts as empty text: assigning it empties the string, and appending it changes nothing.
TEST(NString, AssigningAndAppendingNullText)
{
	NString s("abc");
	s = static_cast<char const*>(nullptr);
	ExpectEmpty(s);

	NString kept("abc");
	kept += static_cast<char const*>(nullptr);
	EXPECT_EQ(Bytes(kept), "abc");

	NString const joined = kept + static_cast<char const*>(nullptr);
	EXPECT_EQ(Bytes(joined), "abc");
	// Even with nothing to add, + gives a string with storage of its own.
	EXPECT_NE(joined.text, kept.text);
}

TEST(NString, AssignmentFromItselfOrItsOwnBytes)
{
	NString s("abcdef");
	NString const& same = s;
	s = same;
	EXPECT_EQ(Bytes(s), "abcdef");
	// The source lies inside the string's own storage, so assignment must not release or overwrite
	// those bytes before it has read them.
	s = s.text + 2;
	EXPECT_EQ(Bytes(s), "cdef");
	// Appending itself must use the length from before the append: 4 bytes become 8, and the text
	// ends there.
	s += s;
	EXPECT_EQ(Bytes(s), "cdefcdef");
	EXPECT_EQ(s.charCount, 8);
}

TEST(NString, AssignmentAndAppendingReturnTheNewValue)
{
	NString s;
	EXPECT_EQ(Bytes(s = "ab"), "ab");
	EXPECT_EQ(Bytes(s += "cd"), "abcd");
	EXPECT_EQ(Bytes(s += NString("e")), "abcde");
	EXPECT_EQ(Bytes(s), "abcde");
}

// ResolveAll sets asciiState to 1 for plain ASCII, empty text included, and to 2 when other bytes
// occur. Zero means not yet known.
TEST(NString, AsciiStateIsKeptByCopiesAndClearedByCText)
{
	NString plain("plain");
	plain.ResolveAll();
	EXPECT_EQ(plain.asciiState, 1);
	NString accented(Eacute);
	accented.ResolveAll();
	EXPECT_EQ(accented.asciiState, 2);
	NString empty;
	empty.ResolveAll();
	EXPECT_EQ(empty.asciiState, 1);

	EXPECT_EQ(NString(accented).asciiState, 2);
	NString assigned;
	assigned = accented;
	EXPECT_EQ(assigned.asciiState, 2);
	// Appending keeps the known state, while + makes a new string that starts at 0 and assigning C
	// text resets it to 0.
	assigned += "x";
	EXPECT_EQ(assigned.asciiState, 2);
	EXPECT_EQ((assigned + "y").asciiState, 0);
	assigned = "z";
	EXPECT_EQ(assigned.asciiState, 0);
}

// The + operator reads both sides as C text, unlike +=, which goes by length. Use += to build
// texts that contain markers.
TEST(NString, ConcatenationStopsAtTheFirstNulByte)
{
	NString const image = ImageWithNulBytes();
	NString const joined = image + "tail";
	// The null name's id begins 0x40 0x01 0x00: the joined text ends at that NUL.
	EXPECT_EQ(Bytes(joined), std::string("\x7F\x40\x01", 3));
	EXPECT_EQ(Bytes(NString("ab") + NString("cd")), "abcd");
	NString const left("left");
	EXPECT_EQ(Bytes(left + image), "left\x7F\x40\x01");
}

// A freed string may still be read, cut, assigned, appended to and freed again. Its pieces are
// proper empty strings, not freed ones.
TEST(NString, FreedStringsAndPieces)
{
	NString s("abc");
	s.free();
	ExpectFreed(s);
	ExpectEmpty(s.Left(2));
	ExpectEmpty(s.Right(2));
	ExpectEmpty(s.Mid(0, 2));
	ExpectEmpty(s.Trimmed());
	EXPECT_STREQ(s.GetText(), "");
	// A freed string equals "" but not a null pointer, whereas an empty string equals both.
	EXPECT_FALSE(s == static_cast<char const*>(nullptr));
	EXPECT_TRUE(s == "");
	s += "back";
	EXPECT_EQ(Bytes(s), "back");
	s.free();
	s = "again";
	EXPECT_EQ(Bytes(s), "again");
	s.free();
	s.free();
	ExpectFreed(s);
}

TEST(NString, Pieces)
{
	// A negative count for Left or Right leaves out that many bytes at the far end: Left(-1) is
	// "abc" and Right(-1) is "bcd". Too large a count is cut to the text. Mid gives nothing for a
	// start of 10, yet a start of -3 passed as unsigned begins at 0 and gives "ab".
	NString const s("abcd");
	struct Case
	{
		NString piece;
		char const* expected;
	} const cases[] = {
	    {s.Left(-1), "abc"},
	    {s.Left(10), "abcd"},
	    {s.Left(0), ""},
	    {s.Left(-10), ""},
	    {s.Right(2), "cd"},
	    {s.Right(10), "abcd"},
	    {s.Right(-1), "bcd"},
	    {s.Right(-10), ""},
	    {s.Mid(2, 10), "cd"},
	    {s.Mid(10, 2), ""},
	    {s.Mid(1, 2), "bc"},
	    {s.Mid(0, 0xFFFFFFFFu), "abcd"},
	    {s.Mid(static_cast<unsigned int>(-3), 2), "ab"},
	};
	for (Case const& c : cases)
	{
		EXPECT_EQ(Bytes(c.piece), c.expected);
		// Pieces are cut by bytes and their characters are not counted, which -1 records.
		EXPECT_EQ(c.piece.charCount, -1) << c.expected;
	}
}

TEST(NString, PiecesKeepMarkerBytes)
{
	NString s("a");
	s += ImageWithNulBytes();
	s += "b";
	std::string const marker = Bytes(ImageWithNulBytes());
	EXPECT_EQ(Bytes(s.Left(10)), "a" + marker);
	EXPECT_EQ(Bytes(s.Right(10)), marker + "b");
	EXPECT_EQ(Bytes(s.Mid(1, 9)), marker);
	NString copy;
	// Assigning a piece to another string counts its characters, so the copy has 1 where the piece
	// itself had -1.
	copy = s.Mid(1, 9);
	EXPECT_EQ(Bytes(copy), marker);
	EXPECT_EQ(copy.charCount, 1);
	char* out = nullptr;
	// Copy allocates the buffer, adds a terminator after the 11 bytes and leaves the caller to
	// release it with delete[].
	EXPECT_EQ(s.Copy(out), 11);
	EXPECT_EQ(std::string(out, 11), Bytes(s));
	EXPECT_EQ(out[11], 0);
	delete[] out;
}

// Only ASCII white space is trimmed. The bytes 0x85 and 0xA0, which some locales class as space,
// stay, since they may belong to a UTF-8 character.
TEST(NString, Trimmed)
{
	struct Case
	{
		char const* source;
		char const* expected;
	} const cases[] = {
	    {" a b ", "a b"},   {" \t\r\n", ""}, {"", ""},
	    {"\v\fx\v\f", "x"}, {"abc", "abc"},  {"\x85x\xA0", "\x85x\xA0"},
	};
	for (Case const& c : cases)
	{
		EXPECT_EQ(Bytes(NString(c.source).Trimmed()), c.expected) << c.source;
	}
}

// The result is a byte index from the start of the text, even when the search begins later. An
// empty search text, or a start beyond the end, gives -1.
TEST(NString, Find)
{
	NString const s("abcb");
	struct Case
	{
		char const* searched;
		unsigned int start;
		int expected;
	} const cases[] = {
	    {"b", 0, 1}, {"b", 2, 3},  {"b", 4, -1},     {"cb", 0, 2},
	    {"", 0, -1}, {"x", 0, -1}, {"abcbb", 0, -1}, {"b", 100, -1},
	};
	for (Case const& c : cases)
	{
		EXPECT_EQ(s.Find(c.searched, c.start), c.expected) << c.searched << " from " << c.start;
	}
}

// Separators are matched left to right without overlap, and each one found adds a part, empty or
// not: "aaa" at "aa" gives "" and "a". Empty text gives one empty part, but an empty separator
// gives none at all.
TEST(NString, Split)
{
	struct Case
	{
		char const* source;
		char const* separator;
		std::vector<std::string> parts;
	} const cases[] = {
	    {"a,,b", ",", {"a", "", "b"}}, {"a,", ",", {"a", ""}},
	    {",a", ",", {"", "a"}},        {"", ",", {""}},
	    {"abc", ",", {"abc"}},         {"a::b::", "::", {"a", "b", ""}},
	    {"aaa", "aa", {"", "a"}},      {"abc", "", {}},
	};
	for (Case const& c : cases)
	{
		NUtilVector<NString> parts;
		// Old entries must not survive the call, even when it yields no parts.
		parts.push("stale");
		parts.push("entries");
		EXPECT_EQ(NString(c.source).Split(c.separator, parts), static_cast<int>(c.parts.size()))
		    << c.source << " at " << c.separator;
		EXPECT_EQ(Texts(parts), c.parts) << c.source << " at " << c.separator;
	}
}

TEST(NString, SplitRestoresTheMinimumCapacity)
{
	NUtilVector<NString> parts;
	parts.minCapacity = 2;
	NString("a,b,c,d,e").Split(",", parts);
	EXPECT_EQ(parts.count, 5u);
	// Five parts need more room than the minimum of 2, yet the caller's setting must come out
	// unchanged.
	EXPECT_EQ(parts.minCapacity, 2u);
}

// Searching for an empty text gives an empty result, not the source.
TEST(NString, ReplaceAndEscapes)
{
	struct Case
	{
		char const* source;
		char const* searched;
		char const* replacement;
		char const* expected;
	} const cases[] = {
	    {"abcab", "ab", "x", "xcx"}, {"abc", "", "x", ""},         {"abc", "z", "x", "abc"},
	    {"a.b.c", ".", "", "abc"},   {"aaa", "a", "bb", "bbbbbb"}, {"", "a", "b", ""},
	};
	for (Case const& c : cases)
	{
		EXPECT_EQ(Bytes(NString(c.source).Replace(c.searched, c.replacement)), c.expected) << c.source;
	}
	EXPECT_EQ(Bytes(NString::ResolveEscapeChars("a\\nb")), "a\nb");
	// Only a backslash followed by n is replaced. A second backslash in front does not shield it
	// but stays as text before the line break, and the pair for a tab is left alone.
	EXPECT_EQ(Bytes(NString::ResolveEscapeChars("\\n\\\\n\\t")), "\n\\\n\\t");
	EXPECT_EQ(Bytes(NString::ResolveEscapeChars("plain")), "plain");
}

TEST(NString, ComparisonOperators)
{
	char const* const none = nullptr;
	// An empty string equals a null pointer under both == and ^, so callers cannot tell the two
	// apart this way.
	EXPECT_TRUE(NString() == none);
	EXPECT_TRUE(NString() ^ none);
	EXPECT_FALSE(NString("a") == none);
	EXPECT_FALSE(NString("a") ^ none);
	EXPECT_TRUE(NString("a") != none);
	EXPECT_TRUE(NString("ABC") ^ "abc");
	EXPECT_FALSE(NString("ABC") == "abc");
	EXPECT_TRUE(NString("ABC") != NString("abc"));
	EXPECT_TRUE(NString("abc") == NString("abc"));
	EXPECT_FALSE(NString("abc") ^ "abd");
	// Byte order, upper case first.
	EXPECT_TRUE(NString("B") < NString("a"));
	EXPECT_FALSE(NString("a") < NString("a"));
	EXPECT_TRUE(NString("a") < NString("ab"));
}

// Parsing skips leading white space and stops at the first byte that does not fit. "1E2" is
// therefore 1 as an integer but 100 as a float. GetBool accepts a number other than zero, and also
// YES, which reads as 0.
TEST(NString, NumbersFromText)
{
	struct Case
	{
		char const* text;
		int asInt;
		float asFloat;
		bool asBool;
	} const cases[] = {
	    {" 42abc ", 42, 42.0f, true}, {"x", 0, 0.0f, false},     {"1.5", 1, 1.5f, true},
	    {" -7 ", -7, -7.0f, true},    {"\t0\n", 0, 0.0f, false}, {" YES ", 0, 0.0f, true},
	    {"off", 0, 0.0f, false},      {"2", 2, 2.0f, true},      {"", 0, 0.0f, false},
	    {"1E2", 1, 100.0f, true},
	};
	for (Case const& c : cases)
	{
		NString const s(c.text);
		EXPECT_EQ(s.GetInt(), c.asInt) << c.text;
		EXPECT_FLOAT_EQ(s.GetFloat(), c.asFloat) << c.text;
		EXPECT_EQ(s.GetBool(), c.asBool) << c.text;
	}
}

TEST(NString, ByteTransforms)
{
	NString const s("Hello, W0rld_"
	                "\xC3\xA9"
	                "!");
	// Case changes touch ASCII letters only, so the two bytes of the accented letter pass through
	// unchanged.
	EXPECT_EQ(Bytes(s.GetUpper()), "HELLO, W0RLD_\xC3\xA9!");
	EXPECT_EQ(Bytes(s.GetLower()), "hello, w0rld_\xC3\xA9!");
	EXPECT_EQ(Bytes(s.GetStrippedNonalphanumeric()), "HelloW0rld_");
	// The argument is a set of characters, not a word: each l, o and ! goes wherever it stands.
	EXPECT_EQ(Bytes(s.GetStripped("lo!")), "He, W0rd_\xC3\xA9");
	EXPECT_EQ(Bytes(s.GetStripped("")), Bytes(s));
	// The result has 16 bytes but 15 characters, as the accented letter takes two bytes.
	EXPECT_EQ(s.GetUpper().charCount, 15);
	EXPECT_EQ(Bytes(NString().GetUpper()), "");
}

TEST(NString, CommentStripping)
{
	struct Case
	{
		char const* source;
		char const* withoutBlocks;
		char const* withoutLines;
	} const cases[] = {
	    {"a/*x*/b", "ab", "a/*x*/b"},
	    {"a/**/b", "ab", "a/**/b"},
	    {"a/*/b*/c", "ac", "a/*/b*/c"},
	    {"a/*x/*y*/b*/c", "ab*/c", "a/*x/*y*/b*/c"},
	    {"a/*never closed", "a", "a/*never closed"},
	    {"a//x\nb", "a//x\nb", "a\nb"},
	    {"a//x", "a//x", "a"},
	    {"//x\n//y\nz", "//x\n//y\nz", "\n\nz"},
	    {"a/*//*/b//c\nd", "ab//c\nd", "a/*\nd"},
	    {"", "", ""},
	};
	for (Case const& c : cases)
	{
		NString const s(c.source);
		EXPECT_EQ(Bytes(s.StripBlockComments()), c.withoutBlocks) << c.source;
		EXPECT_EQ(Bytes(s.StripLineComments()), c.withoutLines) << c.source;
		EXPECT_EQ(Bytes(s), c.source);
	}
}

TEST(NString, MarkupBecomesImageMarkers)
{
	NString const resolved = NString::ResolveMarkup("A<img>Set:Glyph<img>B");
	// One byte for each letter and nine for the marker make 11 bytes, but only 3 characters.
	EXPECT_EQ(resolved.byteLength, 11);
	EXPECT_EQ(resolved.charCount, 3);
	EXPECT_EQ(Bytes(resolved), "A" + Marker(NHashedString("Set"), NHashedString("Glyph")) + "B");
	// Names are interned ignoring case.
	EXPECT_EQ(Bytes(NString::ResolveMarkup("<img>SET:glyph<img>")),
	          Bytes(NString::ResolveMarkup("<img>Set:Glyph<img>")));

	struct Case
	{
		char const* source;
		// Only the first two names in a span count, so "a:b:c" gives the same marker as "a:b".
		std::string expected;
	} const cases[] = {
	    {"no markup", "no markup"},
	    {"", ""},
	    {"<img>a:b<img><img>c:d<img>",
	     Marker(NHashedString("a"), NHashedString("b")) + Marker(NHashedString("c"), NHashedString("d"))},
	    {"x<img>a:b:c<img>", "x" + Marker(NHashedString("a"), NHashedString("b"))},
	    // A span without ":" names no glyph; one without its closing tag still becomes a marker.
	    {"<img>Lonely<img>z", Marker(NHashedString("Lonely"), gNullStr) + "z"},
	    {"x<img>a:b", "x" + Marker(NHashedString("a"), NHashedString("b"))},
	    {"<img><img>", Marker(NHashedString(""), gNullStr)},
	};
	for (Case const& c : cases)
	{
		EXPECT_EQ(Bytes(NString::ResolveMarkup(c.source)), c.expected) << c.source;
	}
}

namespace
{
// Texts on both sides of the longest one a string keeps inside itself (19 bytes): empty, short,
// longest short, shortest long, long, and a marker with NUL bytes alone and with a long tail.
std::vector<NString> TextsAroundTheInlineLimit()
{
	std::vector<NString> texts = {NString(),
	                              NString("a"),
	                              NString(std::string(19, 's').c_str()),
	                              NString(std::string(20, 'l').c_str()),
	                              NString(std::string(64, 'x').c_str()),
	                              ImageWithNulBytes()};
	NString markerWithTail = ImageWithNulBytes();
	// The tail goes after the marker's NUL bytes, giving 9 + 20 = 29 bytes, which is over the
	// inline limit.
	markerWithTail += std::string(20, 'm').c_str();
	texts.push_back(markerWithTail);
	return texts;
}

// Equal bytes are not enough: the counts must agree, a terminator must follow the last byte, and
// an empty result must point at the shared empty text.
void ExpectSameText(NString const& s, NString const& source)
{
	EXPECT_EQ(Bytes(s), Bytes(source));
	EXPECT_EQ(s.byteLength, source.byteLength);
	EXPECT_EQ(s.charCount, source.charCount);
	EXPECT_EQ(s.GetText()[source.byteLength], 0);
	if (source.byteLength == 0)
	{
		ExpectEmpty(s);
	}
}
} // namespace

TEST(NString, CopiesAndMovesBetweenShortAndLongTexts)
{
	std::vector<NString> const texts = TextsAroundTheInlineLimit();
	for (NString const& source : texts)
	{
		SCOPED_TRACE(Bytes(source).size());
		NString const copied(source);
		ExpectSameText(copied, source);
		// Empty strings share text_null, so only texts with content must have separate storage.
		if (source.byteLength > 0)
		{
			EXPECT_NE(copied.text, source.text);
		}
		NString moving(source);
		NString const moved(std::move(moving));
		ExpectSameText(moved, source);
		ExpectEmpty(moving);
		// Each source is assigned over each target, so short replaces long, long replaces short,
		// and equal kinds meet too. Moving must leave the source empty, not freed.
		for (NString const& target : texts)
		{
			SCOPED_TRACE(Bytes(target).size());
			NString assigned(target);
			assigned = source;
			ExpectSameText(assigned, source);
			NString moveAssigned(target);
			NString movingAgain(source);
			moveAssigned = std::move(movingAgain);
			ExpectSameText(moveAssigned, source);
			ExpectEmpty(movingAgain);
		}
	}
}

TEST(NString, MovedTextsOutliveTheStringsTheyCameFrom)
{
	for (NString const& source : TextsAroundTheInlineLimit())
	{
		NString* const first = new NString(source);
		char const* const buffer = first->text;
		NString const moved(std::move(*first));
		// The source is destroyed before the result is read. A short text lives inside its string
		// object, so a move that merely took over the pointer would leave it dangling here.
		delete first;
		ExpectSameText(moved, source);
		// A long text's buffer goes with it, so pointers to it stay good.
		if (source.byteLength >= 20)
		{
			EXPECT_EQ(moved.text, buffer);
		}
	}
	std::vector<NString> grown;
	for (NString const& source : TextsAroundTheInlineLimit())
	{
		// The vector relocates its elements as it grows, so a short string's text pointer has to
		// follow the object to its new place.
		grown.push_back(source);
	}
	std::vector<NString> const expected = TextsAroundTheInlineLimit();
	for (size_t i = 0; i < expected.size(); ++i)
	{
		ExpectSameText(grown[i], expected[i]);
	}
}

TEST(NString, ChangesAcrossTheInlineLimit)
{
	std::string const longest(19, 's');
	std::string const shortestLong(20, 'l');
	std::string const longer(40, 'x');
	struct Case
	{
		std::string start;
		// Adding one byte to 18 gives 19 and still fits inside, while adding one to 19 gives 20
		// and needs a separate buffer.
		std::string appended;
	} const appends[] = {
	    {"", "abc"}, {"abc", ""}, {longest.substr(1), "x"}, {longest, "x"}, {longest, longer}, {longer, "x"}, {"", longer},
	};
	for (Case const& c : appends)
	{
		NString s(c.start.c_str());
		s += c.appended.c_str();
		ExpectSameText(s, NString((c.start + c.appended).c_str()));
	}
	// Appending itself, and assigning itself or its own bytes, on either side of the limit.
	for (std::string const& start : {std::string(9, 'a'), std::string(10, 'b'), longest, longer})
	{
		NString doubled(start.c_str());
		doubled += doubled;
		ExpectSameText(doubled, NString((start + start).c_str()));
		NString same(start.c_str());
		NString const& alias = same;
		same = alias;
		ExpectSameText(same, NString(start.c_str()));
		same = same.text + 2;
		ExpectSameText(same, NString(start.substr(2).c_str()));
	}
	// Derived texts that end shorter than their source, or empty.
	std::string const dashes(30, '-');
	ExpectSameText(NString(("x" + dashes + "y").c_str()).GetStripped("-"), NString("xy"));
	// Removing every byte must end at the shared empty text, not at an empty buffer of its own.
	ExpectSameText(NString(dashes.c_str()).GetStripped("-"), NString());
	ExpectSameText(NString(longest.c_str()).Replace("s", "ll"), NString(std::string(38, 'l').c_str()));
	ExpectSameText(NString(longer.c_str()).Replace("x", ""), NString());
	// Only the bytes are compared, since a piece has a charCount of -1 and would fail
	// ExpectSameText.
	EXPECT_EQ(Bytes(NString((shortestLong + "tail").c_str()).Left(20)), shortestLong);
	ExpectSameText(NString(longest.c_str()) + "s", NString((longest + "s").c_str()));
}
