#include "NHashedString.h"

#include "NHashedStringEntry.h"
#include "NHashedStringTable.h"
#include "NTextHash.h"

// Interned before any other static object, so that "NULL" is the table's first name.
NHashedString const gNullStr __attribute__((init_priority(101))) = NHashedString("NULL");

namespace
{
// The bucket of the text as it is stored: a long name and its stored cut share a bucket.
int BucketOf(char const* text)
{
	char cut[NHashedStringEntry::MaxLength + 1];
	return GetCaseInsensitiveTextHashValue(NHashedStringEntry::StoredForm(text, cut)) &
	       NHashedStringTable::BucketMask;
}

int Intern(char const* text, bool caseSensitive)
{
	int const bucket = BucketOf(text);
	int const position = NHashedStringTable::GetInstance()->add(bucket, text, caseSensitive);
	return position << NHashedStringTable::PositionShift | bucket;
}
} // namespace

NHashedString::NHashedString() : id(gNullStr.id) {}

NHashedString::NHashedString(char const* text, bool caseSensitive)
    : id(text ? Intern(text, caseSensitive) : gNullStr.id)
{
}

char* NHashedString::getString() const
{
	return NHashedStringTable::GetInstance()->getString(id & NHashedStringTable::BucketMask,
	                                                    id >> NHashedStringTable::PositionShift);
}
