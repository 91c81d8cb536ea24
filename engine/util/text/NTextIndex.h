#pragma once

#include <cstdint>

#include "NUtilVector.h"

// A hash index from texts to the numbers of the records that hold them, in open-addressed slots at
// most seven eighths full. A slot is eight bytes: the text's whole hash, so a probe passes other
// texts without reading them, and where the index's own copy of the text lies. Those copies sit
// one after another, each behind its number, so a match reads one place beyond its slot, and the
// slots stay small enough to keep many texts in the caches. Texts match byte for byte or ignoring
// the case of ASCII letters: as the index was made, or as a search asks. Among the texts that
// match a search, the first one stored is found. Texts are found by a hash that callers compute
// once and pass in; texts that may match must be given the same hash (Hash ignores case, so it
// serves either way).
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

	static constexpr uint32_t EMPTY = 0xFFFFFFFFu;

	struct Slot
	{
		uint32_t hash = 0;
		// The word of records where the text's record starts, or EMPTY.
		uint32_t record = EMPTY;
	};

	NUtilVector<Slot> slots;
	// Each stored text's record: its number in one word, then the text and its NUL, padded to a
	// whole word.
	NUtilVector<uint32_t> records;
	unsigned int used = 0;
	// Slots are found from the top bits of the hash spread by a multiply.
	unsigned int shift = 32;
	bool ignoreCase;

	// Whether count slots have room for that many texts.
	static bool Holds(unsigned int texts, unsigned int count) { return texts * 8 <= count * 7; }
	unsigned int Home(uint32_t hash) const { return (hash * 2654435769u) >> shift; }
	char const* TextAt(uint32_t record) const { return reinterpret_cast<char const*>(&records[record + 1]); }
	uint32_t Store(char const* text, int number);
	void Place(Slot const& slot);
	void Resize(unsigned int count);
};
