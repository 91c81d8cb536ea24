/*
 * Checks conversion between byte and float colours, arithmetic on each channel, and parsing of
 * hexadecimal text. Float results become bytes by one rule: scale if needed, cut off the fraction,
 * then clamp to 0 to 255. In parsing, colour channels the text does not reach become 0 and alpha
 * becomes 255.
 */
#include <gtest/gtest.h>

#include <limits>

#include "NColor32f.h"
#include "NColor8.h"

namespace
{
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();
} // namespace

TEST(NColor8, FromFloatsTruncatesAndClamps)
{
	// 1.5 * 255 = 382.5 clamps to 255, and 0.5 * 255 = 127.5 is cut to 127.
	EXPECT_EQ(NColor8(NColor32f(1.5f, -0.2f, 0.5f, 1.0f)), NColor8(255, 0, 127, 255));
	EXPECT_EQ(NColor8(NColor32f(0.999f, 0.0f, 0.004f, 0.003f)), NColor8(254, 0, 1, 0));
	// Not a number, or beyond the range of a 32-bit integer, gives 0 rather than a clamp.
	EXPECT_EQ(NColor8(NColor32f(NaN, Inf, -Inf, 1e10f)), NColor8(0, 0, 0, 0));
}

TEST(NColor32f, FromBytesScalesByOneOver255)
{
	const NColor32f c(NColor8(255, 0, 51, 255));
	EXPECT_FLOAT_EQ(c.r, 1.0f);
	EXPECT_FLOAT_EQ(c.g, 0.0f);
	EXPECT_FLOAT_EQ(c.b, 0.2f);
	EXPECT_FLOAT_EQ(c.a, 1.0f);
}

TEST(NColor8, MultiplyAndDivideByFloatChannels)
{
	const NColor32f factor(2.0f, 0.5f, 0.25f, 0.0f);
	// 200 * 2 = 400 clamps to 255, and 50 * 0.25 = 12.5 loses its fraction.
	const NColor8 expectedProduct(255, 50, 12, 0);
	EXPECT_EQ(NColor8(200, 100, 50, 255) * factor, expectedProduct);
	NColor8 inPlace(200, 100, 50, 255);
	EXPECT_EQ(inPlace *= factor, expectedProduct);
	EXPECT_EQ(inPlace, expectedProduct);

	const NColor32f divisor(0.5f, 0.0f, 4.0f, 1.0f);
	// 100 / 0 is infinity, which converts to 0 rather than 255.
	const NColor8 expectedQuotient(200, 0, 25, 100);
	EXPECT_EQ(NColor8(100, 100, 100, 100) / divisor, expectedQuotient);
	NColor8 divided(100, 100, 100, 100);
	EXPECT_EQ(divided /= divisor, expectedQuotient);
	EXPECT_EQ(divided, expectedQuotient);
	// 0 / 0 is not a number.
	EXPECT_EQ(NColor8(0, 0, 0, 0) / NColor32f(0, 0, 0, 0), NColor8(0, 0, 0, 0));
	EXPECT_EQ(NColor8(10, 10, 10, 10) * NColor32f(NaN, -1.0f, 100.0f, 1.0f), NColor8(0, 0, 255, 10));
}

TEST(NColor8, FromHex)
{
	struct Case
	{
		const char* text;
		NColor8 expected;
	};
	// A lone last digit is the high half of its byte, so F gives 0xF0 = 240. Digits after the
	// eighth are ignored.
	const Case cases[] = {
	    {"#FF8000", NColor8(255, 128, 0, 255)},
	    {"ff800080", NColor8(255, 128, 0, 128)},
	    {"#F", NColor8(240, 0, 0, 255)},
	    {"#FF8", NColor8(255, 128, 0, 255)},
	    {"#GG0000", NColor8(0, 0, 0, 255)},
	    {"#aBcDeF", NColor8(0xAB, 0xCD, 0xEF, 255)},
	    {"#123456789A", NColor8(0x12, 0x34, 0x56, 0x78)},
	    {"#1234567", NColor8(0x12, 0x34, 0x56, 0x70)},
	    {"", NColor8(0, 0, 0, 255)},
	    {"#", NColor8(0, 0, 0, 255)},
	    {nullptr, NColor8(0, 0, 0, 255)},
	    // Only one '#' is skipped; the second counts as a digit of value 0.
	    {"##FF", NColor8(0x0F, 0xF0, 0, 255)},
	};
	for (const Case& c : cases)
		EXPECT_EQ(NColor8::FromHex(c.text), c.expected) << (c.text ? c.text : "(null)");
}

// The readers move the caller's pointer past each character they read, digit or not, but leave it
// in place at the end or on null. There the byte reader returns its second argument and the
// half-byte reader returns 0.
TEST(NColor8, HexDigitReadersStopAtTheEnd)
{
	const char* text = "A";
	EXPECT_EQ(NColor8::FromHexHelper_Byte(text, 7), 0xA0);
	EXPECT_EQ(*text, '\0');
	EXPECT_EQ(NColor8::FromHexHelper_Byte(text, 7), 7);
	EXPECT_EQ(NColor8::FromHexHelper_HalfByte(text), 0);
	EXPECT_EQ(*text, '\0');

	const char* digits = "z9";
	EXPECT_EQ(NColor8::FromHexHelper_HalfByte(digits), 0);
	EXPECT_EQ(NColor8::FromHexHelper_HalfByte(digits), 9);

	const char* none = nullptr;
	EXPECT_EQ(NColor8::FromHexHelper_HalfByte(none), 0);
	EXPECT_EQ(NColor8::FromHexHelper_Byte(none, 42), 42);
	EXPECT_EQ(none, nullptr);
}
