/*
 * Cuts INI text into lines and passes each name and value to a callback as NUL-terminated texts.
 * ParseINIFileText copies a line into its buffer, classifies it by its first non-blank character,
 * and has name and value copied out of it into buffers of their own. The section text outlives its
 * line: it stays in its buffer until the next header replaces it or the parse ends.
 */
#include "NINIFileParser.h"

#include "NLogTrace.h"

#include <cstring>

NINIFileParser::Scratch::Scratch(int bufferSize)
    : fixed(new char[bufferSize]), size(bufferSize), current(nullptr)
{
	fixed[0] = 0;
}

NINIFileParser::Scratch::~Scratch()
{
	Release();
	delete[] fixed;
}

char* NINIFileParser::Scratch::Hold(const char* source, int length)
{
	// The previous item goes first, so source must not point into it.
	Release();
	// The strict comparison leaves room for the NUL: with a size of 64, 63 characters fit the
	// fixed buffer, while 64 get a heap buffer of 65.
	current = length < size ? fixed : new char[length + 1];
	memcpy(current, source, length);
	current[length] = 0;
	return current;
}

void NINIFileParser::Scratch::Release()
{
	// Only a heap buffer may be deleted here, as fixed belongs to the destructor. Clearing current
	// afterwards makes a second Release do nothing.
	if (current && !IsWithin(current, fixed, size))
	{
		delete[] current;
	}
	current = nullptr;
}

NINIFileParser::NINIFileParser()
    : lineBuffer(LINE_BUFFER_SIZE), sectionBuffer(SECTION_BUFFER_SIZE), nameBuffer(NAME_BUFFER_SIZE),
      valueBuffer(VALUE_BUFFER_SIZE)
{
}

NINIFileParser::~NINIFileParser() = default;

static bool IsBlank(char c)
{
	return c == ' ' || c == '\t';
}

static bool IsLineEnd(char c)
{
	return c == '\r' || c == '\n';
}

static bool IsWhitespace(char c)
{
	// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
	return c == ' ' || (c >= '\t' && c <= '\r');
}

static bool IsSeparator(char c)
{
	return c == '=' || c == ':';
}

static char FirstNonBlank(const char* line, int length)
{
	int i = 0;
	while (i < length && IsBlank(line[i]))
	{
		i++;
	}
	// A line of nothing but blanks gives 0, which matches neither ';' nor '['.
	return i < length ? line[i] : 0;
}

void NINIFileParser::ParseINIFileText(const char* text, int length, NINIParserCallback callback,
                                      void* userData)
{
	LogTrace("ParseINIFileText");
	if (!text)
	{
		return;
	}
	int position = 0;
	// A UTF-8 byte order mark is skipped, or it would hide a '[' or ';' at the start of the first
	// line. The casts matter where char is signed, since 0xEF would then compare as negative.
	if (length > 2 && (unsigned char)text[0] == 0xEF && (unsigned char)text[1] == 0xBB &&
	    (unsigned char)text[2] == 0xBF)
	{
		position = 3;
	}
	char* section = nullptr;
	// A NUL ends the text even when length reaches further.
	while (position < length && text[position] != 0)
	{
		char* line = nullptr;
		int lineLength = 0;
		GetNextLine(text, position, length, line, lineLength);
		if (lineLength > 0 && !IsComment(line, lineLength))
		{
			if (IsSection(line, lineLength))
			{
				GetSection(line, lineLength, section);
			}
			if (HasNameValueSeparator(line, lineLength))
			{
				char* name = nullptr;
				char* value = nullptr;
				GetNameValuePair(line, lineLength, name, value);
				callback(section, name, value, userData);
				nameBuffer.Release();
				valueBuffer.Release();
			}
		}
		lineBuffer.Release();
		// Skips a whole run of line ends, so "\r\n" counts as one break and empty lines between
		// items vanish with it.
		AdvanceToNextLine(text, position, length);
	}
	sectionBuffer.Release();
}

void NINIFileParser::ParseINIFileTextToMap(const char* text, int length, NINITextMap& map)
{
	ParseINIFileText(text, length, MapParserCallback, &map);
}

void NINIFileParser::MapParserCallback(const char* section, const char* name, const char* value,
                                       void* userData)
{
	NINITextMap& map = *static_cast<NINITextMap*>(userData);
	// A null section is stored under the empty text, and a later pair of the same name replaces an
	// earlier one.
	map[NString(section ? section : "", -1)][NString(name, -1)] = NString(value, -1);
}

void NINIFileParser::GetNextLine(const char* text, int& position, int length, char*& line, int& lineLength)
{
	int start = position;
	while (position < length && text[position] != 0 && !IsLineEnd(text[position]))
	{
		position++;
	}
	lineLength = position - start;
	line = lineBuffer.Hold(text + start, lineLength);
}

void NINIFileParser::AdvanceToNextLine(const char* text, int& position, int length)
{
	while (position < length && IsLineEnd(text[position]))
	{
		position++;
	}
}

bool NINIFileParser::IsComment(const char* line, int length)
{
	return FirstNonBlank(line, length) == ';';
}

bool NINIFileParser::IsSection(const char* line, int length)
{
	return FirstNonBlank(line, length) == '[';
}

void NINIFileParser::GetSection(const char* line, int length, char*& section)
{
	const char* open = static_cast<const char*>(memchr(line, '[', length));
	if (!open)
	{
		return;
	}
	const char* start = open + 1;
	const char* end = line + length;
	// Without a "]" the name runs to the end of the line, so "[video" and "[video] x" both give
	// "video".
	const char* close = static_cast<const char*>(memchr(start, ']', end - start));
	section = sectionBuffer.Hold(start, (int)((close ? close : end) - start));
}

bool NINIFileParser::HasNameValueSeparator(const char* line, int length)
{
	for (int i = 0; i < length; i++)
	{
		if (IsSeparator(line[i]))
		{
			return true;
		}
	}
	return false;
}

void NINIFileParser::FindNameValuePair(const char* line, int length, int& nameStart, int& nameLength,
                                       int& valueStart, int& valueLength)
{
	nameStart = nameLength = valueStart = valueLength = 0;
	for (int i = 0; i < length; i++)
	{
		if (IsSeparator(line[i]))
		{
			// The first separator decides, so "path=c:/x" keeps "c:/x" as its value. For "width =
			// 640" the separator is at 6, giving a name of length 6 and a value of length 4 from
			// 7, both still with their blanks.
			nameLength = i;
			valueStart = i + 1;
			valueLength = length - valueStart;
			return;
		}
	}
}

void NINIFileParser::GetNameValuePair(const char* line, int length, char*& name, char*& value)
{
	int nameStart, nameLength, valueStart, valueLength;
	FindNameValuePair(line, length, nameStart, nameLength, valueStart, valueLength);
	// Trimming may return a pointer past the buffer's start, so the item is released through its
	// Scratch, not through this pointer.
	name = TrimWhitespace(nameBuffer.Hold(line + nameStart, nameLength), nameLength);
	value = TrimWhitespace(valueBuffer.Hold(line + valueStart, valueLength), valueLength);
}

char* NINIFileParser::TrimWhitespace(char* text, int length)
{
	if (!text)
	{
		return nullptr;
	}
	while (length > 0 && IsWhitespace(text[length - 1]))
	{
		length--;
	}
	// For a text of white space alone length is 0 by now, and this NUL at its start stops the loop
	// below.
	text[length] = 0;
	while (IsWhitespace(*text))
	{
		text++;
	}
	return text;
}

bool NINIFileParser::IsWithin(const void* pointer, const void* buffer, int bufferLength)
{
	const char* p = static_cast<const char*>(pointer);
	const char* start = static_cast<const char*>(buffer);
	return p >= start && p < start + bufferLength;
}
