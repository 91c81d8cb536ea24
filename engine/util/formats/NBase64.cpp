/*
 * Turns bytes into Base64 text and back, packing each group of three bytes or four characters into
 * the low 24 bits of a word.
 */
#include "NBase64.h"

#include <cstring>

namespace
{
const char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

unsigned char SixBits(unsigned char character)
{
	// strchr also finds the terminating NUL, at index 64, which does not fit six bits, so a zero
	// byte is sorted out first.
	const char* found = character ? strchr(ALPHABET, character) : nullptr;
	return found ? (unsigned char)(found - ALPHABET) : 0;
}
} // namespace

bool Base64Encode(const unsigned char* data, uint32_t length, unsigned char*& text, uint32_t& textLength)
{
	textLength = 4 * ((length + 2) / 3);
	text = new unsigned char[textLength + 1];
	unsigned char* out = text;
	for (uint32_t i = 0; i < length; i += 3)
	{
		uint32_t carried = length - i < 3 ? length - i : 3;
		uint32_t group = (uint32_t)data[i] << 16;
		group |= carried > 1 ? (uint32_t)data[i + 1] << 8 : 0;
		group |= carried > 2 ? (uint32_t)data[i + 2] : 0;
		// One byte left over gives two characters and "==", two give three characters and "=".
		for (uint32_t c = 0; c < 4; ++c)
		{
			*out++ = c <= carried ? ALPHABET[(group >> (18 - 6 * c)) & 63] : '=';
		}
	}
	*out = 0;
	return true;
}

bool Base64Decode(const unsigned char* text, uint32_t length, unsigned char*& data, uint32_t& dataLength)
{
	// Trailing padding carries no bits.
	for (int pad = 0; pad < 2 && length > 0 && text[length - 1] == '='; ++pad)
	{
		--length;
	}
	uint32_t rest = length % 4;
	// A last group of 2 or 3 characters carries 1 or 2 bytes, a single character none: 7
	// characters give 3 + 2 = 5 bytes.
	dataLength = 3 * (length / 4) + (rest > 1 ? rest - 1 : 0);
	data = new unsigned char[dataLength + 1];
	uint32_t written = 0;
	for (uint32_t i = 0; i < length; i += 4)
	{
		uint32_t group = 0;
		for (uint32_t c = 0; c < 4; ++c)
		{
			group = (group << 6) | (i + c < length ? SixBits(text[i + c]) : 0);
		}
		for (uint32_t b = 0; b < 3 && written < dataLength; ++b)
		{
			data[written++] = (unsigned char)(group >> (16 - 8 * b));
		}
	}
	data[dataLength] = 0;
	return true;
}
