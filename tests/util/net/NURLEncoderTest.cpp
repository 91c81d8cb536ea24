/*
 * Checks the URL encoder in both directions and its form body builder. Encode and Decode wrap the
 * out-parameter calls: they check that the returned value equals the length and that a NUL follows
 * the text, copy it by length and free the buffer. The two tables and the round trip over all byte
 * values rest on them, while the form bodies are read straight from an NString.
 */
#include <gtest/gtest.h>

#include <string>

#include "NURLEncoder.h"

namespace
{
std::string Encode(const std::string& text)
{
	char* out = nullptr;
	int outLength = -1;
	int result = NURLEncoder::Encode(text.data(), (int)text.size(), out, outLength);
	EXPECT_EQ(result, outLength);
	EXPECT_EQ(out[outLength], 0);
	std::string encoded(out, outLength);
	delete[] out;
	return encoded;
}

std::string Decode(const std::string& text)
{
	char* out = nullptr;
	int outLength = -1;
	int result = NURLEncoder::Decode(text.data(), (int)text.size(), out, outLength);
	EXPECT_EQ(result, outLength);
	EXPECT_EQ(out[outLength], 0);
	std::string decoded(out, outLength);
	delete[] out;
	return decoded;
}

struct Coding
{
	std::string plain;
	std::string encoded;
};

TEST(NURLEncoder, EncodesTheTableAndKeepsEverythingElse)
{
	// The comparison is exact, so case counts: the newline is written %0a, the other codes with
	// capitals.
	const Coding cases[] = {
	    {"", ""},
	    {" ", "%20"},
	    {"~", "%7E"},
	    {"\n", "%0a"},
	    {"\r", "%0D"},
	    {"a&b=c", "a%26b%3Dc"},
	    {"AZaz09", "AZaz09"},
	    // Tab, other control bytes and UTF-8 are not in the table.
	    {"\t\x01\xC3\xA9", "\t\x01\xC3\xA9"},
	    {" !\"#$%&'()*+,-./:;=?@[]<>\\^_`{|}~\r\n",
	     "%20%21%22%23%24%25%26%27%28%29%2A%2B%2C%2D%2E%2F%3A%3B%3D%3F%40%5B%5D%3C%3E%5C%5E%5F%60%7B%7C%7D%7E%0D%0a"},
	};
	for (const Coding& c : cases)
	{
		EXPECT_EQ(Encode(c.plain), c.encoded) << c.plain;
	}
}

TEST(NURLEncoder, DecodesCodesAndLeavesStrayPercentSigns)
{
	// In %%41 the first percent sign is not followed by two hex digits and stays; %41 then gives
	// A.
	const Coding cases[] = {
	    {" !", "%20%21"},
	    {"~", "%7E"},
	    {"\n", "%0a"},
	    // Escapes the table writes otherwise still name their byte.
	    {"\n,", "%0A%2c"},
	    {"a%zzb", "a%zzb"},
	    {"100%", "100%"},
	    {"%4", "%4"},
	    {"x%", "x%"},
	    {"%A", "%%41"},
	    {"plain", "plain"},
	    {"", ""},
	};
	for (const Coding& c : cases)
	{
		EXPECT_EQ(Decode(c.encoded), c.plain) << c.encoded;
	}
}

TEST(NURLEncoder, DecodingUndoesEncodingForEveryByte)
{
	std::string bytes;
	for (int value = 0; value < 256; ++value)
	{
		bytes += (char)value;
	}
	// A literal percent sign survives because it is itself encoded, as %25.
	EXPECT_EQ(Decode(Encode(bytes)), bytes);
}

TEST(NURLEncoder, FormBodyPairsInKeyOrder)
{
	NUtilMap<NString, NString> pairs;
	// The old text must go even when there are no pairs to write.
	NString body("stale");
	NURLEncoder::AllocURLEncodedPOSTData(pairs, body);
	EXPECT_STREQ(body.GetText(), "");
	pairs[NString("b")] = NString("2");
	pairs[NString("a")] = NString("x y");
	NURLEncoder::AllocURLEncodedPOSTData(pairs, body);
	EXPECT_STREQ(body.GetText(), "a=x%20y&b=2");
	pairs[NString("k&=")] = NString("");
	NURLEncoder::AllocURLEncodedPOSTData(pairs, body);
	EXPECT_STREQ(body.GetText(), "a=x%20y&b=2&k%26%3D=");
}
} // namespace
