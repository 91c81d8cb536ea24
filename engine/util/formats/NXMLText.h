#pragma once

#include <cstdint>
#include <cstring>

// Steps over the text of the XML subset. A text ends at its end pointer or at a NUL, whichever
// comes first; no step reads beyond that end.
namespace NXMLText
{
// What ends a name or a bare value, by byte.
enum : unsigned char
{
	WHITE = 1,
	NUL = 2,
	TAG_MARK = 4, // '>' or '/'
	EQUALS = 8
};

struct ByteClasses
{
	unsigned char of[256] = {};

	constexpr ByteClasses()
	{
		for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'})
		{
			of[c] = WHITE;
		}
		of[0] = NUL;
		of[(unsigned char)'>'] = TAG_MARK;
		of[(unsigned char)'/'] = TAG_MARK;
		of[(unsigned char)'='] = EQUALS;
	}
};

inline constexpr ByteClasses CLASSES;

inline unsigned char ClassOf(char c)
{
	return CLASSES.of[(unsigned char)c];
}

inline bool IsWhite(char c)
{
	return ClassOf(c) == WHITE;
}

inline bool AtEnd(const char* cursor, const char* end)
{
	return cursor >= end || *cursor == 0;
}

inline void SkipWhite(const char*& cursor, const char* end)
{
	// A NUL is not white space, so it stops the walk as the end does.
	while (cursor < end && IsWhite(*cursor))
	{
		cursor++;
	}
}

// Whether any of the eight bytes of word is zero.
inline bool HasZeroByte(uint64_t word)
{
	return ((word - 0x0101010101010101ull) & ~word & 0x8080808080808080ull) != 0;
}

// Moves cursor onto the next c, or to the end; true when c was found. Runs without c or a NUL are
// passed eight bytes at a time.
inline bool SkipTo(const char*& cursor, const char* end, char c)
{
	const uint64_t pattern = 0x0101010101010101ull * (unsigned char)c;
	while (end - cursor >= 8)
	{
		uint64_t word;
		memcpy(&word, cursor, sizeof word);
		if (HasZeroByte(word) || HasZeroByte(word ^ pattern))
		{
			break;
		}
		cursor += 8;
	}
	while (!AtEnd(cursor, end) && *cursor != c)
	{
		cursor++;
	}
	return !AtEnd(cursor, end);
}

// Moves cursor over everything up to white space, '>', '/', '=' when it ends names, or the end;
// returns where it began.
inline const char* SpanUntil(const char*& cursor, const char* end, bool equalsEnds)
{
	const unsigned char stops = WHITE | NUL | TAG_MARK | (equalsEnds ? EQUALS : 0);
	const char* start = cursor;
	while (cursor < end && !(ClassOf(*cursor) & stops))
	{
		cursor++;
	}
	return start;
}

// An element name of length bytes: white space skipped before it, and after it when it is not empty.
inline const char* SpanElementName(const char*& cursor, const char* end, int& length)
{
	SkipWhite(cursor, end);
	const char* start = SpanUntil(cursor, end, false);
	length = (int)(cursor - start);
	if (length > 0)
	{
		SkipWhite(cursor, end);
	}
	return start;
}
} // namespace NXMLText
