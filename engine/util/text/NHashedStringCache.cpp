#include "NHashedStringCache.h"

#include <cstdint>
#include <cstring>

#include "NHashedStringEntry.h"

// A slot for a run of bytes: the run taken eight bytes at a time, mixed by multiplying.
unsigned int NHashedStringCache::Spread(char const* bytes, int length)
{
	uint64_t const mixer = 0x9E3779B97F4A7C15ull;
	uint64_t hash = static_cast<uint64_t>(length) * mixer;
	int at = 0;
	for (; at + 8 <= length; at += 8)
	{
		uint64_t word;
		std::memcpy(&word, bytes + at, sizeof word);
		hash = (hash ^ word) * mixer;
	}
	uint64_t rest = 0;
	for (int shift = 0; at < length; ++at, shift += 8)
		rest |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[at])) << shift;
	hash = (hash ^ rest) * mixer;
	return static_cast<unsigned int>(hash >> (64 - SLOT_BITS));
}

NHashedString NHashedStringCache::Intern(char const* bytes, int length)
{
	if (length < 0)
		length = 0;
	if (length > LONGEST)
	{
		// The table keeps no more than this of a name.
		char text[NHashedStringEntry::MaxLength + 1];
		int const kept = length < static_cast<int>(NHashedStringEntry::MaxLength)
		                     ? length
		                     : static_cast<int>(NHashedStringEntry::MaxLength);
		std::memcpy(text, bytes, kept);
		text[kept] = '\0';
		return NHashedString(text);
	}
	Slot& slot = slots[Spread(bytes, length)];
	if (slot.length == length && std::memcmp(slot.bytes, bytes, length) == 0)
		return slot.name;
	std::memcpy(slot.bytes, bytes, length);
	slot.bytes[length] = '\0';
	slot.length = length;
	slot.name = NHashedString(slot.bytes);
	return slot.name;
}
