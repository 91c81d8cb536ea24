#pragma once

#include <cstdint>

#include "NUtilVector.h"

// A hash index from texts to the numbers of the records that hold them, in open-addressed slots at
// most seven eighths full: slots keep each text's whole hash, so a probe passes other texts without
// reading them, and a small table stays in the caches. The index points at the texts it was given, which stay where they are while they
// are indexed. Texts match byte for byte or ignoring the case of ASCII letters: as the index was
// made, or as a search asks. Among the texts that match a search, the first one stored is found.
// Texts are found by a hash that callers compute once and pass in; texts that may match must be
// given the same hash (Hash ignores case, so it serves either way).
class NTextIndex
{
public:
	explicit NTextIndex(bool ignoreCase) : ignoreCase(ignoreCase) {}

	// The hash a text is indexed by: the case-insensitive text hash that also picks name buckets.
	static uint32_t Hash(char const* text);

	// The number stored under the first matching text, or -1.
	int Find(char const* text, uint32_t hash) const { return Find(text, hash, ignoreCase); }
	int Find(char const* text, uint32_t hash, bool anyCase) const;
	// Stores number under the text unless one is stored there; returns the number stored under it.
	int Add(char const* text, uint32_t hash, int number);
	// Stores number under the text even where matching texts are stored: it is found after them.
	void Insert(char const* text, uint32_t hash, int number);
	// Forgets every text, keeping room for count of them.
	void Clear(unsigned int count);

private:
	static constexpr unsigned int MIN_SLOTS = 2;

	struct Slot
	{
		uint32_t hash = 0;
		int number = -1;
		char const* text = nullptr;
	};

	NUtilVector<Slot> slots;
	unsigned int used = 0;
	// Slots are found from the top bits of the hash spread by a multiply.
	unsigned int shift = 32;
	bool ignoreCase;

	// Whether count slots have room for that many records.
	static bool Holds(unsigned int records, unsigned int count) { return records * 8 <= count * 7; }
	unsigned int Home(uint32_t hash) const { return (hash * 2654435769u) >> shift; }
	void Place(Slot const& slot);
	void Resize(unsigned int count);
};
