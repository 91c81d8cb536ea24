#pragma once

#include <cstdint>

#include "NUtilVector.h"

// A hash index from texts to the numbers of the records that hold them. The owner keeps the texts
// and tells the index how to read a record's text; the index keeps only each record's hash and
// number, in open-addressed slots at most half full. The first number stored under a text stays;
// texts match byte for byte or ignoring the case of ASCII letters, as the index was made.
class NTextIndex
{
public:
	explicit NTextIndex(bool ignoreCase) : ignoreCase(ignoreCase) {}

	// The number stored under the text, or -1; textOf(number) is the text of a stored record.
	template <class TextOf> int Find(char const* text, TextOf const& textOf) const
	{
		if (slots.count == 0)
			return -1;
		return slots[Probe(text, HashOf(text), textOf)].number;
	}

	// Stores number under the text unless one is stored there; returns the number stored under it.
	template <class TextOf> int Add(char const* text, int number, TextOf const& textOf)
	{
		if ((used + 1) * 2 > slots.count)
			Resize(slots.count ? slots.count * 2 : MIN_SLOTS);
		uint32_t const hash = HashOf(text);
		Slot& slot = slots[Probe(text, hash, textOf)];
		if (slot.number < 0)
		{
			slot.hash = hash;
			slot.number = number;
			++used;
		}
		return slot.number;
	}

	// Forgets every text, keeping room for count of them.
	void Clear(unsigned int count);

private:
	static constexpr unsigned int MIN_SLOTS = 8;

	struct Slot
	{
		uint32_t hash = 0;
		int number = -1;
	};

	NUtilVector<Slot> slots;
	unsigned int used = 0;
	// Slots are found from the top bits of the hash spread by a multiply.
	unsigned int shift = 32;
	bool ignoreCase;

	uint32_t HashOf(char const* text) const;
	bool Same(char const* text, char const* stored) const;
	void Resize(unsigned int count);

	// The slot holding the text, or the empty slot where it belongs.
	template <class TextOf> unsigned int Probe(char const* text, uint32_t hash, TextOf const& textOf) const
	{
		unsigned int const mask = slots.count - 1;
		unsigned int at = (hash * 2654435769u) >> shift;
		while (slots[at].number >= 0 && (slots[at].hash != hash || !Same(text, textOf(slots[at].number))))
			at = (at + 1) & mask;
		return at;
	}
};
