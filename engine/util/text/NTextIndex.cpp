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
	for (unsigned int at = Home(hash); slots[at].record != EMPTY; at = (at + 1) & mask)
	{
		Slot const& slot = slots[at];
		if (slot.hash != hash)
			continue;
		char const* const stored = TextAt(slot.record);
		if ((anyCase ? strcasecmp(text, stored) : strcmp(text, stored)) == 0)
			return static_cast<int>(records[slot.record]);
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
	slot.record = Store(text, number);
	Place(slot);
	++used;
}

void NTextIndex::Clear(unsigned int count)
{
	unsigned int size = MIN_SLOTS;
	while (!Holds(count, size))
		size *= 2;
	slots.clear();
	records.clear();
	used = 0;
	Resize(size);
}

// Appends the record of a text; returns the word it starts at.
uint32_t NTextIndex::Store(char const* text, int number)
{
	uint32_t const record = records.count;
	size_t const length = strlen(text);
	records.setSize(record + 1 + static_cast<unsigned int>(length / sizeof(uint32_t)) + 1);
	records[record] = static_cast<uint32_t>(number);
	// The last word takes the NUL and zero padding.
	records[records.count - 1] = 0;
	memcpy(&records[record + 1], text, length);
	return record;
}

// Into the first empty slot from the hash's home on: after every text of that hash already stored.
void NTextIndex::Place(Slot const& slot)
{
	unsigned int const mask = slots.count - 1;
	unsigned int at = Home(slot.hash);
	while (slots[at].record != EMPTY)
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
	while (start < stored.count && stored[start].record != EMPTY)
		++start;
	for (unsigned int i = 1; i <= stored.count; ++i)
	{
		Slot const& slot = stored[(start + i) % stored.count];
		if (slot.record != EMPTY)
			Place(slot);
	}
}
