/*
 * Allocates and joins C strings, strips text down to lower-case identifier characters, and reads
 * or writes small values as text: booleans, Roman numerals and hex digits. The copying, joining
 * and allocating strip functions return new[] buffers that the caller must release with delete[],
 * and null when given null. Both public strip functions share one filter that writes no
 * terminator, so each supplies the zero bytes itself. Roman numerals are measured first and then
 * filled in from the right.
 */
#include "NTextHelpers.h"

#include "NMath.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace
{
char const* const RomanOnes[10] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
char const* const RomanTens[10] = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"};
char const* const RomanHundreds[10] = {"", "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"};
char const* const RomanThousands[10] = {"", "M", "MM", "MMM", "M?", "?", "?M", "?MM", "?MMM", "M?"};
char const* const* const RomanDigits[4] = {RomanOnes, RomanTens, RomanHundreds, RomanThousands};
// Length of a digit's numeral, the same at each decimal place, so it must stay in step with the
// tables above: 4 takes two characters as IV, XL or CD.
int const CharsPerDigit[10] = {0, 1, 2, 3, 2, 1, 2, 3, 4, 2};

char const* const TrueWords[] = {"true", "t", "yes", "y", "on"};
char const* const FalseWords[] = {"false", "f", "no", "n", "off"};

template <size_t N> bool IsOneOf(char const* source, char const* const (&words)[N])
{
	for (char const* word : words)
	{
		if (strcasecmp(source, word) == 0)
		{
			return true;
		}
	}
	return false;
}

// Returns the number of bytes kept and leaves termination to the caller: "Ab-3" writes "ab3" and
// returns 3.
int StripNonAlphanumeric(char const* source, char* destination)
{
	int kept = 0;
	for (char const* p = source; *p; ++p)
	{
		char const c = *p;
		if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '_')
		{
			destination[kept++] = c;
		}
		else if (c >= 'A' && c <= 'Z')
		{
			destination[kept++] = static_cast<char>(c + 0x20);
		}
	}
	return kept;
}
} // namespace

char* StringCopy(char const* source, int count)
{
	if (!source)
	{
		return nullptr;
	}
	// A negative count takes the whole text; otherwise strnlen stops at the count or an earlier
	// NUL, so a large count never reads past the end.
	size_t const length = count < 0 ? std::strlen(source) : strnlen(source, count);
	char* const copy = new char[length + 1];
	std::memcpy(copy, source, length);
	copy[length] = 0;
	return copy;
}

char* StringCopy(char* source, int count)
{
	return StringCopy(static_cast<char const*>(source), count);
}

char* StringCat(char const* first, char const* second)
{
	if (!first || !second)
	{
		return nullptr;
	}
	return StringCat(first, static_cast<int>(std::strlen(first)), second,
	                 static_cast<int>(std::strlen(second)));
}

char* StringCat(char const* first, int firstCount, char const* second, int secondCount)
{
	if (!first || !second)
	{
		return nullptr;
	}
	firstCount = firstCount > 0 ? firstCount : 0;
	secondCount = secondCount > 0 ? secondCount : 0;
	char* const joined = new char[firstCount + secondCount + 1];
	std::memcpy(joined, first, firstCount);
	std::memcpy(joined + firstCount, second, secondCount);
	joined[firstCount + secondCount] = 0;
	return joined;
}

char* StripNonAlphanumeric_Alloc(char* source)
{
	if (!source)
	{
		return nullptr;
	}
	size_t const length = std::strlen(source);
	char* const stripped = new char[length + 1]();
	StripNonAlphanumeric(source, stripped);
	return stripped;
}

int StripNonAlphanumeric_Inline(char* source)
{
	if (source)
	{
		// Kept bytes never run ahead of the bytes read, so the text can be rewritten in place.
		size_t const length = std::strlen(source);
		int const kept = StripNonAlphanumeric(source, source);
		// Clears the leftover tail, which also terminates the shortened text; if nothing was
		// dropped, the original NUL still stands.
		std::memset(source + kept, 0, length - kept);
	}
	return 0;
}

bool StringToBool(char const* source)
{
	if (!source || IsOneOf(source, FalseWords))
	{
		return false;
	}
	// Other text counts by its leading decimal number: "2" is true, while "0" and "maybe" are
	// false.
	return IsOneOf(source, TrueWords) || std::strtol(source, nullptr, 10) != 0;
}

NString RomanNumeral(int value)
{
	if (value < 1 || value > 3999)
	{
		return NString();
	}
	// The longest numeral in range, 3888, needs 15 characters plus the NUL.
	char numeral[16];
	int end = TotalRomanNumeralChars(value);
	numeral[end] = 0;
	for (int place = 0; value > 0; ++place, value /= 10)
	{
		int const digit = value % 10;
		// Digits come lowest first, so each is placed before the last: 1994 has length 7 and puts
		// IV at 5, XC at 3, CM at 1 and M at 0.
		end -= CharsPerDigit[digit];
		std::memcpy(numeral + end, RomanDigits[place][digit], CharsPerDigit[digit]);
	}
	return NString(numeral);
}

int RomanNumeralChars(int digit)
{
	return (digit >= 0 && digit <= 9) ? CharsPerDigit[digit] : 0;
}

int TotalRomanNumeralChars(int value)
{
	int total = 0;
	for (; value > 0; value /= 10)
	{
		total += CharsPerDigit[value % 10];
	}
	return total;
}

// The math library's digit reader counts a non-digit as 0; here it is told apart.
int HexCharToInt(char c)
{
	int const value = HexDigitValue(c);
	return (value == 0 && c != '0') ? -1 : value;
}
