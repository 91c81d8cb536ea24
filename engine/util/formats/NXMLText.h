#pragma once

#include <cstring>

// Steps over the text of the XML subset. A text ends at its end pointer or at a NUL, whichever
// comes first; no step reads beyond that end.
namespace NXMLText
{
inline bool IsWhite(char c)
{
	return c == ' ' || (c >= '\t' && c <= '\r');
}

inline bool AtEnd(const char* cursor, const char* end)
{
	return cursor >= end || *cursor == 0;
}

inline void SkipWhite(const char*& cursor, const char* end)
{
	while (!AtEnd(cursor, end) && IsWhite(*cursor))
	{
		cursor++;
	}
}

// Moves cursor onto the next c, or to the end; true when c was found.
inline bool SkipTo(const char*& cursor, const char* end, char c)
{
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
	const char* start = cursor;
	while (!AtEnd(cursor, end) && !IsWhite(*cursor) && *cursor != '>' && *cursor != '/' &&
	       !(equalsEnds && *cursor == '='))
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
