#include "NHashedStringTable.h"

#include <SDL.h>
#include <cmath>
#include <cstring>
#include <strings.h>

#include "NHashedStringEntry.h"

NHashedStringTable* NHashedStringTable::Instance = nullptr;

namespace
{
// Compares the given text with a stored one as it would be stored (cut to the longest
// stored length), so a long name finds its own entry again.
bool SameName(char const* text, char const* stored, bool caseSensitive)
{
	unsigned int const max = NHashedStringEntry::MaxLength;
	return (caseSensitive ? strncmp(text, stored, max) : strncasecmp(text, stored, max)) == 0;
}

int ChainLength(NHashedStringEntry const* entry)
{
	int length = 0;
	for (; entry; entry = entry->next)
		++length;
	return length;
}
} // namespace

NHashedStringTable::NHashedStringTable() : mutex(SDL_CreateMutex()), buckets() {}

NHashedStringTable::~NHashedStringTable()
{
	for (NHashedStringEntry*& head : buckets)
	{
		recCleanup(head);
		head = nullptr;
	}
	SDL_DestroyMutex(mutex);
}

NHashedStringTable* NHashedStringTable::GetInstance()
{
	if (!Instance)
		Instance = new NHashedStringTable();
	return Instance;
}

void NHashedStringTable::DestroyInstance()
{
	delete Instance;
	Instance = nullptr;
}

int NHashedStringTable::add(int bucket, char const* text, bool caseSensitive)
{
	SDL_LockMutex(mutex);
	NHashedStringEntry** link = &buckets[bucket];
	int position = 0;
	while (*link && !SameName(text, (*link)->text, caseSensitive))
	{
		link = &(*link)->next;
		++position;
	}
	if (!*link)
		*link = new NHashedStringEntry(text);
	SDL_UnlockMutex(mutex);
	return position;
}

NHashedString NHashedStringTable::GetStringFromID(int id)
{
	char* const text = getString(id & BucketMask, id >> PositionShift);
	return text ? NHashedString(text) : NHashedString();
}

char* NHashedStringTable::getString(int bucket, int position)
{
	SDL_LockMutex(mutex);
	// Positions are never negative; such an id names no entry.
	NHashedStringEntry* entry = position < 0 ? nullptr : buckets[bucket];
	for (int i = 0; entry && i < position; ++i)
		entry = entry->next;
	char* const text = entry ? entry->text : nullptr;
	SDL_UnlockMutex(mutex);
	return text;
}

void NHashedStringTable::ReportStats(int& bucketCount, int& entryCount, int& shortest, int& longest,
                                     float& mean, float& variance, float& deviation)
{
	bucketCount = BucketCount;
	entryCount = 0;
	shortest = 1000000;
	longest = 0;
	for (NHashedStringEntry const* head : buckets)
	{
		int const length = ChainLength(head);
		entryCount += length;
		shortest = length < shortest ? length : shortest;
		longest = length > longest ? length : longest;
	}
	mean = static_cast<float>(entryCount) / BucketCount;
	float squares = 0.0f;
	for (NHashedStringEntry const* head : buckets)
	{
		float const offset = static_cast<float>(ChainLength(head)) - mean;
		squares += offset * offset;
	}
	variance = squares / BucketCount;
	deviation = std::sqrt(variance);
}

void NHashedStringTable::recCleanup(NHashedStringEntry* entry)
{
	// A loop rather than recursion: chains have no length limit.
	while (entry)
	{
		NHashedStringEntry* const following = entry->next;
		delete entry;
		entry = following;
	}
}
