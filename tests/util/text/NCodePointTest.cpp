/*
 * Tests decoding UTF-8 one character at a time, measuring a character in bytes, and cutting text
 * to a byte limit without splitting a character. The decoder reports a bad or truncated sequence
 * as code point 0 with length 0, so a caller stepping by length has to handle 0 itself. Whether
 * bytes are read as UTF-8 at all is asked of NCore::Instance, which one test replaces for a while.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "NCodePoint.h"
#include "NCore.h"

namespace
{
struct CodePointCase
{
	std::vector<unsigned char> bytes; // the text, without its terminator
	int codePoint;
	int length;
};

// Exactly the bytes and a NUL, so that a read past the terminator trips the sanitizer.
std::unique_ptr<unsigned char[]> Terminated(std::vector<unsigned char> const& bytes)
{
	std::unique_ptr<unsigned char[]> text(new unsigned char[bytes.size() + 1]);
	std::memcpy(text.get(), bytes.data(), bytes.size());
	text[bytes.size()] = 0;
	return text;
}

class NonUTF8Core : public NCore
{
public:
	bool IsUTF8() override { return false; }
};
} // namespace

TEST(NCodePoint, DecodesOneCharacterOrRejectsTheLeadByte)
{
	// For C3 A9 the lead byte gives 3 and the second 0x29, so 3 * 64 + 0x29 = 0xE9. Bytes after a
	// complete character, like the x, are not counted.
	CodePointCase const cases[] = {
	    {{'A'}, 0x41, 1},
	    {{0xC3, 0xA9}, 0xE9, 2},
	    {{0xE2, 0x82, 0xAC}, 0x20AC, 3},
	    {{0xF0, 0x9F, 0x98, 0x80}, 0x1F600, 4},
	    {{0xC3, 0xA9, 'x'}, 0xE9, 2},
	    {{0x80}, 0, 0},
	    {{0xBF, 'a'}, 0, 0},
	    {{0xF8, 0x80, 0x80, 0x80, 0x80}, 0, 0},
	    {{0xFF}, 0, 0},
	    // Sequences cut short by the end of the text.
	    {{0xC3}, 0, 0},
	    {{0xE2, 0x82}, 0, 0},
	    {{0xF0, 0x9F, 0x98}, 0, 0},
	    {{0xF0}, 0, 0},
	};
	for (CodePointCase const& c : cases)
	{
		auto text = Terminated(c.bytes);
		// No valid result is -7, so the check also proves that the length is written for rejected
		// input.
		int length = -7;
		EXPECT_EQ(NUTF8Helper::GetCodePoint(text.get(), &length), c.codePoint)
		    << "first byte " << int(c.bytes[0]);
		EXPECT_EQ(length, c.length) << "first byte " << int(c.bytes[0]);
		EXPECT_EQ(NUTF8Helper::GetCodePoint(text.get(), nullptr), c.codePoint);
	}
}

TEST(NCodePoint, NullTextGivesZeroWithLengthZero)
{
	int length = 5;
	EXPECT_EQ(NUTF8Helper::GetCodePoint(nullptr, &length), 0);
	EXPECT_EQ(length, 0);
}

TEST(NCodePoint, WalkByLengthVisitsEveryCharacter)
{
	auto text = Terminated({'a', 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80, 'z'});
	std::vector<int> seen;
	// The walk ends only because the text is valid: a rejected byte would give length 0 and p
	// would stay where it is.
	for (unsigned char const* p = text.get(); *p;)
	{
		int length = 0;
		seen.push_back(NUTF8Helper::GetCodePoint(p, &length));
		p += length;
	}
	EXPECT_EQ(seen, (std::vector<int>{'a', 0xE9, 0x20AC, 0x1F600, 'z'}));
}

TEST(NCodePoint, WithoutUTF8EveryByteIsOneCharacter)
{
	// Read before the replacement core is constructed and put back after it is destroyed, so the
	// shared pointer is not left aimed at a dead local.
	NCore* const previous = NCore::Instance;
	{
		NonUTF8Core core;
		NCore::Instance = &core;
		auto text = Terminated({0xC3, 0xA9});
		int length = 0;
		EXPECT_EQ(NUTF8Helper::GetCodePoint(text.get(), &length), 0xC3);
		EXPECT_EQ(length, 1);
		EXPECT_EQ(NUTF8Helper::GetCodePoint(text.get() + 1, &length), 0xA9);
		EXPECT_EQ(length, 1);
	}
	NCore::Instance = previous;
}

TEST(NCodePoint, CharacterLengthChecksEveryContinuationByte)
{
	struct Case
	{
		std::vector<unsigned char> bytes;
		int length;
	};
	// A wrong or absent continuation byte makes the whole sequence 0, even when the bytes before
	// it fit, as in E2 82 followed by A.
	const Case cases[] = {
	    {{'A'}, 1},
	    {{0xC3, 0xA9}, 2},
	    {{0xE2, 0x82, 0xAC, 'x'}, 3},
	    {{0xF0, 0x9F, 0x98, 0x80}, 4},
	    {{0xA9}, 0},
	    {{0xC3, 'A'}, 0},
	    {{0xE2, 0x82, 'A'}, 0},
	    {{0xF0, 0x9F, 0x98}, 0},
	    {{0xF8, 0x80, 0x80, 0x80, 0x80}, 0},
	};
	for (const Case& c : cases)
	{
		auto text = Terminated(c.bytes);
		EXPECT_EQ(NUTF8Helper::CharacterLength(reinterpret_cast<const char*>(text.get())), c.length)
		    << c.bytes.size() << " bytes";
	}
	EXPECT_EQ(NUTF8Helper::CharacterLength(""), 0) << "the terminator";
	EXPECT_EQ(NUTF8Helper::CharacterLength(nullptr), 0);
}

TEST(NCodePoint, FitLengthNeverEndsInsideACharacter)
{
	const std::string e = "\xC3\xA9";
	struct Case
	{
		std::string text;
		int limit;
		int fitted;
	};
	// With limit 3, "ab" and a two-byte character fit only 2 bytes, as the third would split the
	// character. Bytes that form no character count singly, so "a" and a lone C3 give 2. The
	// literal before "b" is split because b would otherwise be read as part of the hex escape.
	const Case cases[] = {
	    {"abc", 64, 3},       {"abcdef", 4, 4},       {"ab" + e, 3, 2},        {"ab" + e, 4, 4},
	    {e + e, 1, 0},        {"a\x80\x80" "b", 3, 3}, {"a\xC3", 64, 2},        {"", 8, 0},
	    {"abc", 0, 0},        {"\xE2\x82\xAC" "x", 3, 3},
	};
	for (const Case& c : cases)
		EXPECT_EQ(NUTF8Helper::FitLength(c.text.c_str(), c.limit), c.fitted) << c.text << " in " << c.limit;
	EXPECT_EQ(NUTF8Helper::FitLength(nullptr, 8), 0);
}
