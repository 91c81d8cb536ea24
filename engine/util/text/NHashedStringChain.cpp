#include "NHashedStringChain.h"

int NHashedStringChain::Find(char const* text, bool caseSensitive) const
{
	return caseSensitive ? exactCase.Find(text, TextAt()) : anyCase.Find(text, TextAt());
}

int NHashedStringChain::Append(NHashedStringEntry* entry)
{
	int const position = Length();
	entries.push(entry);
	anyCase.Add(entry->text, position, TextAt());
	exactCase.Add(entry->text, position, TextAt());
	return position;
}

NHashedStringEntry* NHashedStringChain::At(int position) const
{
	return position >= 0 && position < Length() ? entries[position] : nullptr;
}
