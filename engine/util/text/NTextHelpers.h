#pragma once

#include "NString.h"
#include "NTextHash.h"

// Copies and joins of C text. Results are new buffers the caller releases with delete[].
char* StringCopy(char const* source, int count);
char* StringCopy(char* source, int count);
char* StringCat(char const* first, char const* second);
char* StringCat(char const* first, int firstCount, char const* second, int secondCount);

// Keeps 0-9, a-z and "_", lower-casing A-Z.
char* StripNonAlphanumeric_Alloc(char* source);
int StripNonAlphanumeric_Inline(char* source);

// The engine's reading of a boolean word or number: "true", "yes", "on", "1"...
bool StringToBool(char const* source);

NString RomanNumeral(int value);
int RomanNumeralChars(int digit);
int TotalRomanNumeralChars(int value);

// 0-15 for a hexadecimal digit, -1 for any other byte.
int HexCharToInt(char c);

// A-Z to a-z; every other byte, UTF-8 included, stays as it is.
inline char LowerAscii(char c)
{
	return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 0x20) : c;
}
