#pragma once

#include "NHashedString.h"

// Names recently interned from runs of bytes, for a reader that meets the same few names again and
// again: a run met before gives its name back without the table's hash, lock and search. Names are
// interned ignoring case, and a run gives the name its bytes would as a C text: up to a NUL, and
// cut as the table cuts. Interned names keep their ids while the table lives, so a kept name stays
// right for as long as the cache is used within one table's life.
class NHashedStringCache
{
public:
	NHashedString Intern(char const* bytes, int length);

private:
	static constexpr int SLOT_BITS = 6;
	static constexpr int SLOTS = 1 << SLOT_BITS;
	// Open-addressed slots, at most three quarters of them used.
	static constexpr int MOST_KEPT = SLOTS * 3 / 4;
	// Longer runs go to the table every time.
	static constexpr int LONGEST = 47;

	struct Slot
	{
		int length = -1;
		NHashedString name;
		char bytes[LONGEST + 1];
	};

	Slot slots[SLOTS];
	int used = 0;

	static unsigned int Spread(char const* bytes, int length);
	static bool Holds(Slot const& slot, char const* bytes, int length);
};
