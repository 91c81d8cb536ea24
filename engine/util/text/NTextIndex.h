#pragma once

#include <cstdint>

#include "NUtilVector.h"

// A hash index from texts to the numbers of the records that hold them, in open-addressed slots at
// most half full. The index points at the texts it was given, which stay where they are while they
// are indexed. The first number stored under a text stays; texts match byte for byte or ignoring
// the case of ASCII letters, as the index was made. Either way a text is found by its hash ignoring
// case (Hash), which callers compute once and pass in.
class NTextIndex
{
public:
	explicit NTextIndex(bool ignoreCase) : ignoreCase(ignoreCase) {}

	// The hash a text is indexed by: the case-insensitive text hash that also picks name buckets.
	static uint32_t Hash(char const* text);

	// The number stored under the text, or -1.
	int Find(char const* text, uint32_t hash) const;
	// Stores number under the text unless one is stored there; returns the number stored under it.
	int Add(char const* text, uint32_t hash, int number);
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

	// The slot holding the text, or the empty slot where it belongs.
	unsigned int Probe(char const* text, uint32_t hash) const;
	unsigned int Home(uint32_t hash) const { return (hash * 2654435769u) >> shift; }
	void Resize(unsigned int count);
};
