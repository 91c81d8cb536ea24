/*
 * Checks Base64Encode and Base64Decode against known pairs in both directions, then how the
 * decoder treats malformed text. Two helpers wrap the calls, check the NUL behind each result and
 * free the returned buffer, so the tests compare plain strings.
 */
#include <gtest/gtest.h>

#include <string>

#include "NBase64.h"

namespace
{
std::string Encode(const std::string& data)
{
	unsigned char* text = nullptr;
	// Starts at a wrong value, so a call that leaves the length unset is noticed.
	uint32_t length = 99;
	EXPECT_TRUE(Base64Encode((const unsigned char*)data.data(), (uint32_t)data.size(), text, length));
	EXPECT_EQ(text[length], 0);
	std::string result((char*)text, length);
	delete[] text;
	return result;
}

std::string Decode(const std::string& text)
{
	unsigned char* data = nullptr;
	uint32_t length = 99;
	EXPECT_TRUE(Base64Decode((const unsigned char*)text.data(), (uint32_t)text.size(), data, length));
	EXPECT_EQ(data[length], 0);
	std::string result((char*)data, length);
	delete[] data;
	return result;
}

struct Vector
{
	std::string data;
	std::string text;
};

// Lengths 0 to 6 cover each padding form, and the last two rows reach the characters "/" and "+".
const Vector STANDARD_VECTORS[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {std::string(1, '\0'), "AA=="},
    {"\xff\xfe\xfd", "//79"},
    {"\xfb\xff", "+/8="},
};
} // namespace

TEST(Base64, EncodesTheStandardVectors)
{
	for (const Vector& v : STANDARD_VECTORS)
	{
		EXPECT_EQ(Encode(v.data), v.text);
	}
}

TEST(Base64, PaddingShortensTheDecodedResult)
{
	for (const Vector& v : STANDARD_VECTORS)
	{
		EXPECT_EQ(Decode(v.text), v.data) << v.text;
	}
}

TEST(Base64, LenientDecoding)
{
	struct Case
	{
		std::string text;
		std::string data;
	};
	// In the newline row the second group is "\nYmF", with values 0, 24, 38 and 5, which pack into
	// 01 89 85. The "y" left over carries six bits and gives no byte.
	const Case cases[] = {
	    {"Zm8", "fo"}, // last group cut short, no padding
	    {"Zg", "f"},
	    {"Z", ""},                      // six bits make no byte
	    {"A*A=", std::string(2, '\0')}, // characters outside the alphabet count as zero
	    {"Zm9v\nYmFy", std::string("foo") + '\x01' + '\x89' + '\x85'}, // no skipping: the newline is a zero
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(Decode(c.text), c.data) << c.text;
	}
}

TEST(Base64, EveryByteValueRoundTrips)
{
	std::string all;
	for (int i = 0; i < 256; ++i)
	{
		all += (char)i;
	}
	// The lengths 256, 255, 254 and 253 leave remainders 1, 0, 2 and 1 when divided by 3, so each
	// padding case is met.
	for (size_t cut = 0; cut < 4; ++cut)
	{
		std::string data = all.substr(cut);
		EXPECT_EQ(Decode(Encode(data)), data);
	}
}
