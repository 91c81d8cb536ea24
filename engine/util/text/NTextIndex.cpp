#include "NTextIndex.h"

#include <cstring>
#include <strings.h>

#include "NTextHash.h"

uint32_t NTextIndex::Hash(char const* text)
{
	return static_cast<uint32_t>(GetCaseInsensitiveTextHashValue(text));
}

int NTextIndex::Find(char const* text, uint32_t hash, bool anyCase) const
{
	if (slots.count == 0)
		return -1;
	unsigned int const mask = slots.count - 1;
	for (unsigned int at = Home(hash); slots[at].number >= 0; at = (at + 1) & mask)
	{
		Slot const& slot = slots[at];
		if (slot.hash == hash && (anyCase ? strcasecmp(text, slot.text) : strcmp(text, slot.text)) == 0)
			return slot.number;
	}
	return -1;
}

int NTextIndex::Add(char const* text, uint32_t hash, int number)
{
	int const stored = Find(text, hash);
	if (stored >= 0)
		return stored;
	Insert(text, hash, number);
	return number;
}

void NTextIndex::Insert(char const* text, uint32_t hash, int number)
{
	if (!Holds(used + 1, slots.count))
		Resize(slots.count ? slots.count * 2 : MIN_SLOTS);
	Slot slot;
	slot.hash = hash;
	slot.number = number;
	slot.text = text;
	Place(slot);
	++used;
}

void NTextIndex::Clear(unsigned int count)
{
	unsigned int size = MIN_SLOTS;
	while (!Holds(count, size))
		size *= 2;
	slots.clear();
	used = 0;
	Resize(size);
}

// Into the first empty slot from the hash's home on: after every text of that hash already stored.
void NTextIndex::Place(Slot const& slot)
{
	unsigned int const mask = slots.count - 1;
	unsigned int at = Home(slot.hash);
	while (slots[at].number >= 0)
		at = (at + 1) & mask;
	slots[at] = slot;
}

// Moves every stored record into count empty slots (a power of two). The records are taken from
// just after an empty slot round to it, so that each run of slots is read from its start and texts
// of one hash keep their order.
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
	unsigned int start = 0;
	while (start < stored.count && stored[start].number >= 0)
		++start;
	for (unsigned int i = 1; i <= stored.count; ++i)
	{
		Slot const& slot = stored[(start + i) % stored.count];
		if (slot.number >= 0)
			Place(slot);
	}
}
