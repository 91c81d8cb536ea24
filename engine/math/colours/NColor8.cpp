/*
 * Converts, scales and parses byte colours. The float results pass through ClampToByte, so the
 * operators share one rule for fractions, overflow and division by zero, while hex text is read by
 * helpers that advance one shared cursor.
 */
#include "NColor8.h"

#include "NColor32f.h"
#include "NMath.h"

namespace
{
uint8_t ClampToByte(float value)
{
	// Not a number or beyond the range of a 32-bit integer gives 0.
	if (!(value > -2147483648.0f && value < 2147483648.0f))
		return 0;
	// The range test above must come first, since casting an out-of-range float to int is
	// undefined.
	const int truncated = static_cast<int>(value);
	if (truncated <= 0)
		return 0;
	return truncated >= 255 ? 255 : static_cast<uint8_t>(truncated);
}
} // namespace

NColor8::NColor8(const NColor32f& c)
    : r(ClampToByte(c.r * 255.0f)), g(ClampToByte(c.g * 255.0f)), b(ClampToByte(c.b * 255.0f)),
      a(ClampToByte(c.a * 255.0f))
{
}

NColor8 NColor8::operator*(const NColor32f& c) const
{
	return NColor8(ClampToByte(r * c.r), ClampToByte(g * c.g), ClampToByte(b * c.b), ClampToByte(a * c.a));
}

NColor8& NColor8::operator*=(const NColor32f& c)
{
	return *this = *this * c;
}

NColor8 NColor8::operator/(const NColor32f& c) const
{
	// A zero divisor gives infinity or NaN, which ClampToByte turns into 0 rather than 255.
	return NColor8(ClampToByte(r / c.r), ClampToByte(g / c.g), ClampToByte(b / c.b), ClampToByte(a / c.a));
}

NColor8& NColor8::operator/=(const NColor32f& c)
{
	return *this = *this / c;
}

NColor8 NColor8::FromHex(const char* text)
{
	const char* cursor = text;
	if (cursor && *cursor == '#')
		++cursor;
	const uint8_t red = FromHexHelper_Byte(cursor, 0);
	const uint8_t green = FromHexHelper_Byte(cursor, 0);
	const uint8_t blue = FromHexHelper_Byte(cursor, 0);
	const uint8_t alpha = FromHexHelper_Byte(cursor, 255);
	return NColor8(red, green, blue, alpha);
}

int NColor8::FromHexHelper_HalfByte(const char*& cursor)
{
	if (!cursor || !*cursor)
		return 0;
	return HexDigitValue(*cursor++);
}

uint8_t NColor8::FromHexHelper_Byte(const char*& cursor, uint8_t defaultValue)
{
	if (!cursor || !*cursor)
		return defaultValue;
	// Read in a statement of its own because the operands of | have no fixed order. A lone last
	// digit F gives 15 << 4 | 0 = 240.
	const int high = FromHexHelper_HalfByte(cursor);
	return static_cast<uint8_t>(high << 4 | FromHexHelper_HalfByte(cursor));
}
