#include "NTextHash.h"

#include "NTextHelpers.h"

#include <cstdint>

namespace
{
uint32_t SignedByte(char c)
{
	return static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
}
} // namespace

int GetTextHashValue(char const* text)
{
	uint32_t hash = 5381;
	for (char const* c = text; *c; ++c)
		hash = hash * 33 + SignedByte(*c);
	return static_cast<int>(hash);
}

int GetCaseInsensitiveTextHashValue(char const* text)
{
	uint32_t hash = 5381;
	for (char const* c = text; *c; ++c)
		hash = hash * 33 + SignedByte(LowerAscii(*c));
	return static_cast<int>(hash);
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
