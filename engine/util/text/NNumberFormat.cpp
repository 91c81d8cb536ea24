/*
 * Scans a printf format once, without ever calling printf. CountConversions passes over plain text
 * and "%%" and hands each other "%" to ReadConversion, which moves the shared cursor through
 * flags, width, precision and conversion letter. One refused conversion makes the whole count -1,
 * which both Accepts methods reject.
 */
#include "NNumberFormat.h"

#include <cstring>

namespace
{
const char* const FLAGS = "-+ #0";
const char* const INTEGER_CONVERSIONS = "diuxXoc";
const char* const FLOAT_CONVERSIONS = "fFeEgGaA";
const int MAX_DIGITS = 2;

bool IsDigit(char c)
{
	return c >= '0' && c <= '9';
}

bool OneOf(char c, const char* set)
{
	// strchr also finds the terminator of set, so a NUL must be ruled out first.
	return c != 0 && std::strchr(set, c) != nullptr;
}

// Passes over up to MAX_DIGITS digits; false when more follow.
bool SkipDigits(const char*& at)
{
	int digits = 0;
	while (IsDigit(*at))
	{
		++at;
		++digits;
	}
	// No digits pass too, so a width may be absent; "123" is refused.
	return digits <= MAX_DIGITS;
}
} // namespace

bool NNumberFormat::AcceptsOne(const char* format, Kind kind)
{
	return CountConversions(format, kind) == 1;
}

bool NNumberFormat::AcceptsAtMostOne(const char* format, Kind kind)
{
	const int conversions = CountConversions(format, kind);
	return conversions == 0 || conversions == 1;
}

int NNumberFormat::CountConversions(const char* format, Kind kind)
{
	if (!format)
	{
		return -1;
	}
	int conversions = 0;
	for (const char* at = format; *at;)
	{
		if (*at++ != '%')
		{
			continue;
		}
		if (*at == '%')
		{
			++at;
			continue;
		}
		if (!ReadConversion(at, kind))
		{
			return -1;
		}
		++conversions;
	}
	return conversions;
}

bool NNumberFormat::ReadConversion(const char*& at, Kind kind)
{
	bool alternate = false;
	bool zeroPadded = false;
	// Takes a leading 0 as a flag: in "%05d" the 0 is the padding and 5 the width.
	while (OneOf(*at, FLAGS))
	{
		alternate |= *at == '#';
		zeroPadded |= *at == '0';
		++at;
	}
	if (!SkipDigits(at))
	{
		return false;
	}
	bool precision = false;
	if (*at == '.')
	{
		++at;
		precision = true;
		if (!SkipDigits(at))
		{
			return false;
		}
	}
	// A "*" or a length modifier such as "l" lands here and is refused, so no extra or wider
	// argument is read.
	const char conversion = *at;
	if (!OneOf(conversion, kind == Integer ? INTEGER_CONVERSIONS : FLOAT_CONVERSIONS))
	{
		return false;
	}
	++at;
	if (kind == Float)
	{
		return true;
	}
	// What printf leaves undefined: "#" outside x, X and o; a zero pad or a precision on a character.
	if (alternate && !OneOf(conversion, "xXo"))
	{
		return false;
	}
	return conversion != 'c' || (!zeroPadded && !precision);
}
