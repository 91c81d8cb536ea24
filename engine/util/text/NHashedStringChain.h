#pragma once

#include "NHashedStringEntry.h"
#include "NUtilVector.h"

// The texts of one bucket of the name table by chain position, so that the text of a position costs
// the same however long the chain grows. The entries belong to the table's chain, not to this.
class NHashedStringChain
{
public:
	// Takes an entry at the tail; returns its position.
	int Append(NHashedStringEntry* entry);
	// The text at a position, or null beyond the chain.
	char* TextAt(int position) const;

	int Length() const { return static_cast<int>(texts.count); }
	NHashedStringEntry* Tail() const { return tail; }

private:
	NUtilVector<char*> texts;
	NHashedStringEntry* tail = nullptr;
};
