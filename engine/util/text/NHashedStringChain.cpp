/*
 * Keeps borrowed text pointers in the order appended, so a position is simply a vector index.
 */
#include "NHashedStringChain.h"

int NHashedStringChain::Append(NHashedStringEntry* entry)
{
	int const position = Length();
	texts.push(entry->text);
	tail = entry;
	return position;
}

char* NHashedStringChain::TextAt(int position) const
{
	return position >= 0 && position < Length() ? texts[position] : nullptr;
}
