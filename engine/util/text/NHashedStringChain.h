#pragma once

#include "NHashedStringEntry.h"
#include "NTextIndex.h"
#include "NUtilVector.h"

// The entries of one bucket of the name table by chain position, with two indexes of their texts:
// one ignoring letter case, which finds the first entry of a name in whatever case it was stored,
// and one byte for byte. Finding a name or the text of a position costs the same however long the
// chain grows. The entries belong to the table's chain, not to this.
class NHashedStringChain
{
public:
	// The position of the first entry whose text matches, or -1.
	int Find(char const* text, bool caseSensitive) const;
	// Takes an entry at the tail; returns its position.
	int Append(NHashedStringEntry* entry);
	// The entry at a position, or null beyond the chain.
	NHashedStringEntry* At(int position) const;

	int Length() const { return static_cast<int>(entries.count); }

private:
	NUtilVector<NHashedStringEntry*> entries;

	// How the indexes read the text of a position.
	auto TextAt() const
	{
		return [this](int position) -> char const* { return entries[position]->text; };
	}

	NTextIndex anyCase{true};
	NTextIndex exactCase{false};
};
