/*
 * Measures, decodes and edits UTF-8 text byte by byte. SequenceLength reads a length off a lead
 * byte; GetCodePoint decodes with it, while CharacterLength also checks the continuation bytes and
 * is what fitting, inserting and stepping forward build on. Fitting and stepping count a malformed
 * byte as one, so a walk keeps moving. The editing methods hold no state: the caller's length and
 * position are adjusted in place, and the NUL moves with the text.
 */
#include "NCodePoint.h"

#include <cstring>

#include "NCore.h"

namespace
{
// Number of bytes of the sequence a lead byte starts; 0 for a byte that starts none.
int SequenceLength(unsigned char lead)
{
	if (lead < 0x80)
	{
		return 1;
	}
	if ((lead & 0xE0) == 0xC0)
	{
		return 2;
	}
	if ((lead & 0xF0) == 0xE0)
	{
		return 3;
	}
	if ((lead & 0xF8) == 0xF0)
	{
		return 4;
	}
	return 0;
}

int LeadBits(unsigned char lead, int sequenceLength)
{
	// Indexed by sequence length: the two-byte lead 0xC3 keeps 0xC3 & 0x1F = 0x03.
	static unsigned char const masks[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
	return lead & masks[sequenceLength];
}
} // namespace

int NUTF8Helper::GetCodePoint(unsigned char const* text, int* length)
{
	bool utf8 = NCore::GetInstance()->IsUTF8();
	if (length)
	{
		*length = 0;
	}
	if (!text)
	{
		return 0;
	}
	// Outside UTF-8 mode each byte is a character and its value the code point. A NUL at text
	// gives code point 0 with length 1 in either mode, so a caller must test for the end itself.
	int sequenceLength = utf8 ? SequenceLength(text[0]) : 1;
	if (sequenceLength == 0)
	{
		return 0;
	}
	int codePoint = utf8 ? LeadBits(text[0], sequenceLength) : text[0];
	for (int i = 1; i < sequenceLength; ++i)
	{
		// The terminator ends a cut sequence; nothing past it is read.
		if (text[i] == 0)
		{
			return 0;
		}
		// Each continuation byte adds six bits: 0xC3 0xA9 gives 0x03 << 6 | 0x29 = 0xE9.
		codePoint = (codePoint << 6) | (text[i] & 0x3F);
	}
	if (length)
	{
		*length = sequenceLength;
	}
	return codePoint;
}

int NUTF8Helper::CharacterLength(char const* text)
{
	const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
	const int length = bytes ? SequenceLength(bytes[0]) : 0;
	if (length == 0 || bytes[0] == 0)
	{
		return 0;
	}
	for (int i = 1; i < length; ++i)
	{
		// The terminator is no continuation byte, so nothing past it is read.
		if ((bytes[i] & 0xC0) != 0x80)
		{
			return 0;
		}
	}
	return length;
}

int NUTF8Helper::FitLength(char const* text, int limit)
{
	int fitted = 0;
	while (text && text[fitted] != 0)
	{
		const int length = CharacterLength(text + fitted);
		const int step = length > 0 ? length : 1;
		if (fitted + step > limit)
		{
			break;
		}
		fitted += step;
	}
	return fitted;
}

int NUTF8Helper::PreviousCharacterStart(char const* text, int position)
{
	// At position 0 this is -1, which the return turns into 0.
	int start = position - 1;
	while (start > 0 && (text[start] & 0xC0) == 0x80)
	{
		--start;
	}
	return start > 0 ? start : 0;
}

int NUTF8Helper::NextCharacterEnd(char const* text, int position)
{
	const int length = CharacterLength(text + position);
	return position + (length > 0 ? length : 1);
}

bool NUTF8Helper::InsertWhole(char* text, int& length, int& position, char const* inserted, int limit)
{
	bool any = false;
	for (const char* at = inserted; *at;)
	{
		const int bytes = CharacterLength(at);
		if (bytes == 0)
		{
			++at;
			continue;
		}
		// The limit leaves out the NUL, so the buffer must have room for limit + 1 bytes.
		if (length + bytes > limit)
		{
			break;
		}
		// The tail moves before the copy overwrites its place; the extra byte is the NUL.
		std::memmove(text + position + bytes, text + position, (size_t)(length - position + 1));
		std::memcpy(text + position, at, (size_t)bytes);
		position += bytes;
		length += bytes;
		at += bytes;
		any = true;
	}
	return any;
}

void NUTF8Helper::EraseBefore(char* text, int& length, int& position)
{
	if (position <= 0)
		return;
	const int start = PreviousCharacterStart(text, position);
	std::memmove(text + start, text + position, (size_t)(length - position + 1));
	length -= position - start;
	position = start;
}

void NUTF8Helper::EraseAt(char* text, int& length, int position)
{
	if (position >= length)
		return;
	const int end = NextCharacterEnd(text, position);
	std::memmove(text + position, text + end, (size_t)(length - end + 1));
	length -= end - position;
}
