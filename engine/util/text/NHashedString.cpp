#include "NHashedString.h"

#include "NHashedStringTable.h"

// Interned before any other static object, so that "NULL" is the table's first name.
NHashedString const gNullStr __attribute__((init_priority(101))) = NHashedString("NULL");

NHashedString::NHashedString() : id(gNullStr.id) {}

NHashedString::NHashedString(char const* text, bool caseSensitive)
    : id(text ? NHashedStringTable::GetInstance()->intern(text, caseSensitive) : gNullStr.id)
{
}

char* NHashedString::getString() const
{
	return NHashedStringTable::GetInstance()->getString(id & NHashedStringTable::BucketMask,
	                                                    id >> NHashedStringTable::PositionShift);
}
