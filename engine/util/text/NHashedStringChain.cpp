#include "NHashedStringChain.h"

int NHashedStringChain::Find(char const* text, uint32_t hash, bool caseSensitive) const
{
	return caseSensitive ? exactCase.Find(text, hash) : anyCase.Find(text, hash);
}

int NHashedStringChain::Append(NHashedStringEntry* entry, uint32_t hash)
{
	int const position = Length();
	texts.push(entry->text);
	tail = entry;
	anyCase.Add(entry->text, hash, position);
	exactCase.Add(entry->text, hash, position);
	return position;
}

char* NHashedStringChain::TextAt(int position) const
{
	return position >= 0 && position < Length() ? texts[position] : nullptr;
}
