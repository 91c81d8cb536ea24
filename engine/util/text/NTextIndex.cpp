#include "NTextIndex.h"

#include <cstring>
#include <strings.h>

#include "NTextHash.h"

uint32_t NTextIndex::Hash(char const* text)
{
	return static_cast<uint32_t>(GetCaseInsensitiveTextHashValue(text));
}

int NTextIndex::Find(char const* text, uint32_t hash) const
{
	return slots.count == 0 ? -1 : slots[Probe(text, hash)].number;
}

int NTextIndex::Add(char const* text, uint32_t hash, int number)
{
	if ((used + 1) * 2 > slots.count)
		Resize(slots.count ? slots.count * 2 : MIN_SLOTS);
	Slot& slot = slots[Probe(text, hash)];
	if (slot.number < 0)
	{
		slot.hash = hash;
		slot.number = number;
		slot.text = text;
		++used;
	}
	return slot.number;
}

void NTextIndex::Clear(unsigned int count)
{
	unsigned int size = MIN_SLOTS;
	while (size < count * 2)
		size *= 2;
	slots.clear();
	used = 0;
	Resize(size);
}

unsigned int NTextIndex::Probe(char const* text, uint32_t hash) const
{
	unsigned int const mask = slots.count - 1;
	unsigned int at = Home(hash);
	for (; slots[at].number >= 0; at = (at + 1) & mask)
	{
		if (slots[at].hash == hash &&
		    (ignoreCase ? strcasecmp(text, slots[at].text) : strcmp(text, slots[at].text)) == 0)
			break;
	}
	return at;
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
		unsigned int at = Home(slot.hash);
		while (slots[at].number >= 0)
			at = (at + 1) & (count - 1);
		slots[at] = slot;
	}
}
