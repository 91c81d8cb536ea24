#pragma once

#include "NHashedStringEntry.h"
#include "NTextIndex.h"
#include "NUtilVector.h"

// The texts of one bucket of the name table by chain position, with two indexes of them: one
// ignoring letter case, which finds the first entry of a name in whatever case it was stored, and
// one byte for byte. Finding a name or the text of a position costs the same however long the chain
// grows. The entries belong to the table's chain, not to this.
class NHashedStringChain
{
public:
	// The position of the first entry whose text matches, or -1; hash is NTextIndex::Hash of text.
	int Find(char const* text, uint32_t hash, bool caseSensitive) const;
	// Takes an entry at the tail; returns its position.
	int Append(NHashedStringEntry* entry, uint32_t hash);
	// The text at a position, or null beyond the chain.
	char* TextAt(int position) const;

	int Length() const { return static_cast<int>(texts.count); }
	NHashedStringEntry* Tail() const { return tail; }

private:
	NUtilVector<char*> texts;
	NHashedStringEntry* tail = nullptr;

	NTextIndex anyCase{true};
	NTextIndex exactCase{false};
};
