/*
 * Keeps loaded tunes in a list searched in order by path, priority and mask.
 */
#include "NMSTuneCache.h"

const NMSTune& NMSTuneCache::Get(const char* path, int priority, uint8_t mask)
{
	// A null path is keyed as the empty one.
	const char* const name = path ? path : "";
	for (const Entry& entry : entries)
	{
		if (entry.priority == priority && entry.mask == mask && entry.path == name)
			return entry.tune;
	}
	NMSTune tune(path, priority, mask);
	if (!tune.IsLoaded())
	{
		refused = tune;
		return refused;
	}
	entries.push_back(Entry{name, priority, mask, tune});
	return entries.back().tune;
}
