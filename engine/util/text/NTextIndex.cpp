#include "NTextIndex.h"

#include <cstring>
#include <strings.h>

#include "NTextHash.h"

void NTextIndex::Clear(unsigned int count)
{
	unsigned int size = MIN_SLOTS;
	while (size < count * 2)
		size *= 2;
	slots.clear();
	used = 0;
	Resize(size);
}

uint32_t NTextIndex::HashOf(char const* text) const
{
	return static_cast<uint32_t>(ignoreCase ? GetCaseInsensitiveTextHashValue(text) : GetTextHashValue(text));
}

bool NTextIndex::Same(char const* text, char const* stored) const
{
	return (ignoreCase ? strcasecmp(text, stored) : strcmp(text, stored)) == 0;
}

// Moves every stored record into count empty slots (a power of two).
void NTextIndex::Resize(unsigned int count)
{
	NUtilVector<Slot> const stored(slots);
	slots.setSize(count);
	for (Slot& slot : slots)
		slot = Slot();
	unsigned int bits = 0;
	while ((1u << bits) < count)
		++bits;
	shift = 32 - bits;
	for (Slot const& slot : stored)
	{
		if (slot.number < 0)
			continue;
		unsigned int at = (slot.hash * 2654435769u) >> shift;
		while (slots[at].number >= 0)
			at = (at + 1) & (count - 1);
		slots[at] = slot;
	}
}
