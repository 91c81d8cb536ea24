#pragma once

#include "NHashedString.h"
#include "NHashedStringChain.h"
#include "NTextIndex.h"

class NHashedStringEntry;
struct SDL_mutex;

// The process-wide table of interned names: 1024 buckets of append-only chains,
// guarded by one mutex so names can be interned and read from any thread. Beside
// each chain its entries are held by position, and one index over every entry finds a
// text's id, so interning a known name and reading the text of an id cost the same
// however long chains grow and however many names there are.
class NHashedStringTable
{
public:
	static constexpr int BucketCount = 1024;
	static constexpr int BucketMask = 0x3FF;
	static constexpr int PositionShift = 10;

	static NHashedStringTable* Instance;

	SDL_mutex* mutex;
	NHashedStringEntry* buckets[BucketCount];
	NHashedStringChain chains[BucketCount];
	// Every entry by its text and bucket: the text's hash with its bucket bits set to the bucket.
	NTextIndex ids{true};

	NHashedStringTable();
	~NHashedStringTable();
	NHashedStringTable(NHashedStringTable const&) = delete;
	NHashedStringTable& operator=(NHashedStringTable const&) = delete;

	static NHashedStringTable* GetInstance();
	static void DestroyInstance();

	// Interns a text in the bucket of its hash; returns its id.
	int intern(char const* text, bool caseSensitive);

	// Interns a text in a bucket; returns its position in the bucket's chain.
	int add(int bucket, char const* text, bool caseSensitive);

	// The name of the text stored under an id, interned again ignoring case; the null name
	// when the id names no entry.
	NHashedString GetStringFromID(int id);

	// The text at a bucket and chain position, or null.
	char* getString(int bucket, int position);

	void ReportStats(int& bucketCount, int& entryCount, int& shortest, int& longest, float& mean,
	                 float& variance, float& deviation);

	// Releases an entry and every entry after it in its chain.
	void recCleanup(NHashedStringEntry* entry);

private:
	// Interns a text as it is stored (cut to the longest stored length), by its hash ignoring case;
	// returns its id.
	int addStored(int bucket, char const* stored, uint32_t hash, bool caseSensitive);
};
