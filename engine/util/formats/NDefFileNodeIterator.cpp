/*
 * Walks the children of one node that bear the wanted name. Index is where the next search starts,
 * not necessarily a match, so each call searches again from it.
 */
#include "NDefFileNodeIterator.h"

#include "NDefFileNode.h"

NDefFileNodeIterator::NDefFileNodeIterator(NHashedString wanted, int index, const NDefFileNode* node)
    : Wanted(wanted), Index(index), Node(node)
{
}

int NDefFileNodeIterator::FindFrom(int index) const
{
	int count = (int)Node->Children.count;
	for (int i = index < 0 ? 0 : index; i < count; i++)
	{
		if (Node->Children.array[i].Name == Wanted)
		{
			return i;
		}
	}
	return -1;
}

NDefFileNode& NDefFileNodeIterator::Get() const
{
	int found = FindFrom(Index);
	if (found < 0)
	{
		return NDefFileNode::GetDummyNode();
	}
	// Walks hand out writable children so that callers can rewrite definitions in place.
	return const_cast<NDefFileNode&>(Node->Children.array[found]);
}

bool NDefFileNodeIterator::operator()() const
{
	// A real child flagged as a dummy would end the walk too.
	return !Get().isDummy;
}

NDefFileNodeIterator& NDefFileNodeIterator::Advance()
{
	int found = FindFrom(Index);
	// A match at 2 moves Index to 3; without one it goes past the end.
	Index = found < 0 ? (int)Node->Children.count + 1 : found + 1;
	return *this;
}
