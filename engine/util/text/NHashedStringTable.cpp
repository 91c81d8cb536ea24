/*
 * Turns texts into ids and back. intern cuts a text to its stored form, hashes it and takes the
 * low ten bits as the bucket; addStored then looks it up in ids and, on a miss, appends a new
 * entry. Each entry is reachable three ways that must be updated together under the mutex: the
 * linked list from buckets, which recCleanup frees; chains, which serves getString; and ids, which
 * finds a text.
 */
#include "NHashedStringTable.h"

#include <SDL.h>
#include <cmath>

#include "NHashedStringEntry.h"

NHashedStringTable* NHashedStringTable::Instance = nullptr;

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
	// Cleared so that a later GetInstance builds a new, empty table; ids from the old one do not
	// carry over.
	Instance = nullptr;
}

int NHashedStringTable::intern(char const* text, bool caseSensitive)
{
	// A long name is hashed and compared as it is stored, so it finds its own entry again.
	char cut[NHashedStringEntry::MaxLength + 1];
	char const* const stored = NHashedStringEntry::StoredForm(text, cut);
	uint32_t const hash = NTextIndex::Hash(stored);
	int const bucket = static_cast<int>(hash & BucketMask);
	return addStored(bucket, stored, hash, caseSensitive);
}

int NHashedStringTable::add(int bucket, char const* text, bool caseSensitive)
{
	char cut[NHashedStringEntry::MaxLength + 1];
	char const* const stored = NHashedStringEntry::StoredForm(text, cut);
	return addStored(bucket, stored, NTextIndex::Hash(stored), caseSensitive) >> PositionShift;
}

int NHashedStringTable::addStored(int bucket, char const* stored, uint32_t hash, bool caseSensitive)
{
	// With hash 0x12345 and bucket 5 the key is 0x12000 | 5 = 0x12005, so one text added to two
	// buckets gets two entries. From intern the key is the hash itself.
	uint32_t const key = (hash & ~static_cast<uint32_t>(BucketMask)) | static_cast<uint32_t>(bucket);
	SDL_LockMutex(mutex);
	// Entries that match ignoring case share the key and are found in chain order, so the first
	// found is the first of the chain.
	int id = ids.Find(stored, key, !caseSensitive);
	if (id < 0)
	{
		NHashedStringEntry* const entry = new NHashedStringEntry(stored);
		NHashedStringChain& chain = chains[bucket];
		// Read before Append, which makes the new entry the tail.
		NHashedStringEntry* const tail = chain.Tail();
		(tail ? tail->next : buckets[bucket]) = entry;
		// Position 2 in bucket 5 gives 2 << 10 | 5 = 2053.
		id = chain.Append(entry) << PositionShift | bucket;
		// The index is given the entry's own text, because stored may point into the caller's text
		// or a local buffer.
		ids.Insert(entry->text, key, id);
	}
	SDL_UnlockMutex(mutex);
	return id;
}

// Since case is ignored here, the id of a name interned case-sensitively may come back as that of
// an earlier spelling.
NHashedString NHashedStringTable::GetStringFromID(int id)
{
	char* const text = getString(id & BucketMask, id >> PositionShift);
	return text ? NHashedString(text) : NHashedString();
}

char* NHashedStringTable::getString(int bucket, int position)
{
	SDL_LockMutex(mutex);
	// Positions are never negative; such an id names no entry.
	char* const text = chains[bucket].TextAt(position);
	SDL_UnlockMutex(mutex);
	// Within this class only the destructor frees entries, so the pointer stays good after the
	// unlock.
	return text;
}

// Takes two passes because the squared offsets need the finished mean; empty buckets count in both
// mean and variance.
void NHashedStringTable::ReportStats(int& bucketCount, int& entryCount, int& shortest, int& longest,
                                     float& mean, float& variance, float& deviation)
{
	bucketCount = BucketCount;
	entryCount = 0;
	shortest = 1000000;
	longest = 0;
	for (NHashedStringChain const& chain : chains)
	{
		int const length = chain.Length();
		entryCount += length;
		shortest = length < shortest ? length : shortest;
		longest = length > longest ? length : longest;
	}
	mean = static_cast<float>(entryCount) / BucketCount;
	float squares = 0.0f;
	for (NHashedStringChain const& chain : chains)
	{
		float const offset = static_cast<float>(chain.Length()) - mean;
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
