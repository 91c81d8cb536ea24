#pragma once

// Decodes UTF-8 text one character at a time for the bitmap font.
class NUTF8Helper
{
public:
	// Code point of the character at text; its length in bytes goes to length
	// when given. A byte that starts no character, or a sequence cut short by
	// the terminating NUL, gives 0 with length 0: a caller walking the text then
	// steps over one byte.
	static int GetCodePoint(unsigned char const* text, int* length);
};
