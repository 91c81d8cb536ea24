#include "NHashedStringCache.h"

#include <cstdint>
#include <cstring>

#include "NHashedStringEntry.h"

namespace
{
uint64_t Load(char const* bytes, int width)
{
	uint64_t word = 0;
	if (width == 8)
		std::memcpy(&word, bytes, 8);
	else if (width == 4)
		std::memcpy(&word, bytes, 4);
	else
		word = static_cast<unsigned char>(*bytes);
	return word;
}

// A run of length bytes in pieces of whole words: eight bytes at a time, the last piece overlapping
// the one before where the length asks, or two overlapping halves, or byte by byte when shorter.
// Runs of one length are the same exactly when their pieces are.
template <class Take> void EachPiece(int length, Take take)
{
	if (length >= 8)
	{
		for (int at = 0; at + 8 < length; at += 8)
			take(at, 8);
		take(length - 8, 8);
	}
	else if (length >= 4)
	{
		take(0, 4);
		take(length - 4, 4);
	}
	else
	{
		for (int at = 0; at < length; ++at)
			take(at, 1);
	}
}
} // namespace

// A slot for a run of bytes: its length and its first and last pieces mixed by multiplying. Runs
// alike in those are told apart by comparing them whole.
unsigned int NHashedStringCache::Spread(char const* bytes, int length)
{
	uint64_t const mixer = 0x9E3779B97F4A7C15ull;
	uint64_t hash = static_cast<uint64_t>(length) * mixer;
	if (length > 0)
	{
		int const width = length >= 8 ? 8 : (length >= 4 ? 4 : 1);
		hash = (hash ^ Load(bytes, width)) * mixer;
		hash = (hash ^ Load(bytes + length - width, width)) * mixer;
	}
	return static_cast<unsigned int>(hash >> (64 - SLOT_BITS));
}

bool NHashedStringCache::Holds(Slot const& slot, char const* bytes, int length)
{
	if (slot.length != length)
		return false;
	uint64_t differences = 0;
	EachPiece(length, [&](int at, int width)
	          { differences |= Load(slot.bytes + at, width) ^ Load(bytes + at, width); });
	return differences == 0;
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
	unsigned int at = Spread(bytes, length);
	for (; slots[at].length >= 0; at = (at + 1) % SLOTS)
	{
		if (Holds(slots[at], bytes, length))
			return slots[at].name;
	}
	if (used == MOST_KEPT)
	{
		// Full: start again with the runs met from now on.
		for (Slot& slot : slots)
			slot.length = -1;
		used = 0;
		at = Spread(bytes, length);
	}
	Slot& slot = slots[at];
	std::memcpy(slot.bytes, bytes, length);
	slot.bytes[length] = '\0';
	slot.length = length;
	slot.name = NHashedString(slot.bytes);
	used++;
	return slot.name;
}
