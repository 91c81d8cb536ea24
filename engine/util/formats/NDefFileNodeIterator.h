#pragma once

#include "NHashedString.h"

class NDefFileNode;

// A walk over the children of one node that bear one name:
// for (auto it = node.IterBegin(name); it(); it.Advance()) use it.Get();
class NDefFileNodeIterator
{
public:
	NHashedString Wanted;
	int Index;
	const NDefFileNode* Node;

	NDefFileNodeIterator(NHashedString wanted, int index, const NDefFileNode* node);

	// The next child of the wanted name from Index on, or the dummy node; Index is unchanged.
	NDefFileNode& Get() const;
	bool operator()() const;
	// Moves Index past the next match, or to the child count plus 1 when there is none.
	NDefFileNodeIterator& Advance();

private:
	int FindFrom(int index) const;
};
