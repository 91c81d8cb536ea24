#include "NTextHash.h"

#include "NTextHelpers.h"

#include <cstdint>
#include <cstring>

namespace
{
uint32_t SignedByte(unsigned char c)
{
	return static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
}

// 33 to the powers 7 down to 0, with 32-bit wrap-around.
uint32_t const POWERS[8] = {3963737313u, 1291467969u, 39135393u, 1185921u, 35937u, 1089u, 33u, 1u};
uint32_t const POWER_8 = 1954312449u;

// Eight bytes at a time with A-Z taken as a-z: bit 7 marks the lanes that lie from 'A' to 'Z'.
void LowerEight(unsigned char* bytes)
{
	uint64_t word;
	std::memcpy(&word, bytes, sizeof word);
	uint64_t const low = word & 0x7F7F7F7F7F7F7F7Full;
	uint64_t const fromA = low + 0x3F3F3F3F3F3F3F3Full;
	uint64_t const pastZ = low + 0x2525252525252525ull;
	word |= ((fromA ^ pastZ) & ~word & 0x8080808080808080ull) >> 2;
	std::memcpy(bytes, &word, sizeof word);
}

// djb2, h = h * 33 + c, eight bytes a step as h * 33^8 + c0 * 33^7 + ... + c7: the same sum, without
// waiting on each byte's multiply in turn.
uint32_t Djb2(char const* text, bool ignoreCase)
{
	size_t const length = std::strlen(text);
	uint32_t hash = 5381;
	size_t i = 0;
	for (; i + 8 <= length; i += 8)
	{
		unsigned char bytes[8];
		std::memcpy(bytes, text + i, sizeof bytes);
		if (ignoreCase)
			LowerEight(bytes);
		uint32_t step = 0;
		for (int k = 0; k < 8; ++k)
			step += SignedByte(bytes[k]) * POWERS[k];
		hash = hash * POWER_8 + step;
	}
	for (; i < length; ++i)
	{
		char const c = ignoreCase ? LowerAscii(text[i]) : text[i];
		hash = hash * 33 + SignedByte(static_cast<unsigned char>(c));
	}
	return hash;
}
} // namespace

int GetTextHashValue(char const* text)
{
	return static_cast<int>(Djb2(text, false));
}

int GetCaseInsensitiveTextHashValue(char const* text)
{
	return static_cast<int>(Djb2(text, true));
}

int GetTextHashValue_ELF(char const* text)
{
	uint32_t hash = 0;
	for (char const* c = text; *c; ++c)
	{
		hash = (hash << 4) + SignedByte(*c);
		uint32_t const high = hash & 0xF0000000u;
		if (high != 0)
			hash ^= high >> 24;
		hash &= ~high;
	}
	return static_cast<int>(hash);
}
