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
};
