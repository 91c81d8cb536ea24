#pragma once

// Decodes UTF-8 text one character at a time for the bitmap font, and finds where whole
// characters end for the text fields that hold a bounded number of bytes.
class NUTF8Helper
{
public:
	// Code point of the character at text; its length in bytes goes to length
	// when given. A byte that starts no character, or a sequence cut short by
	// the terminating NUL, gives 0 with length 0: a caller walking the text then
	// steps over one byte.
	static int GetCodePoint(unsigned char const* text, int* length);

	// Bytes of the whole UTF-8 character at text, 1 to 4; 0 at the terminating NUL and where the
	// bytes start no whole character (a stray continuation byte, a bad lead byte, a sequence
	// whose continuation bytes are missing).
	static int CharacterLength(char const* text);

	// Bytes of the longest start of the text that holds at most limit bytes and ends between two
	// characters; a byte that starts no character counts as one character of its own.
	static int FitLength(char const* text, int limit);

	// Where the character before the position starts, and where the one at it ends, in a text of
	// whole characters; a byte that starts no character counts as one of its own.
	static int PreviousCharacterStart(char const* text, int position);
	static int NextCharacterEnd(char const* text, int position);

	// Inserts the whole characters of inserted at the position of a NUL-terminated text of length
	// bytes while it holds at most limit bytes, moving the position past them; bytes that start no
	// character are dropped, and so is everything after a character that does not fit. Answers
	// whether anything was inserted.
	static bool InsertWhole(char* text, int& length, int& position, char const* inserted, int limit);
	// Removes the whole character before the position (moving the position back over it), or the
	// one at it, from a NUL-terminated text of length bytes; nothing at either end.
	static void EraseBefore(char* text, int& length, int& position);
	static void EraseAt(char* text, int& length, int position);
};
