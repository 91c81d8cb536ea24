#pragma once

#include "NUtilVector.h"
#include "QuickSort.h"

// What the synthesizers do alike with their lists of playing tunes, whatever a tune holds: each has
// a priority and a finished flag.
namespace PlayingTunes
{
template <typename Tune> int ComparePriority(const Tune* a, const Tune* b, void*)
{
	return (a->priority > b->priority) - (a->priority < b->priority);
}

// Ascending priority, with the random-pivot quicksort: equal priorities end in no fixed order.
template <typename Tune> void SortByPriority(NUtilVector<Tune>& tunes)
{
	QuickSort(tunes.array, tunes.count, ComparePriority<Tune>, nullptr);
}

// Drops the tunes that played their last note; the others keep their order. Tunes are moved as the
// sort moves them, so the dropped ones wait past the end for later pushes to overwrite: with a list
// that does not shrink, the music thread allocates nothing here.
template <typename Tune> void RemoveFinished(NUtilVector<Tune>& tunes)
{
	unsigned int kept = 0;
	for (unsigned int i = 0; i < tunes.count; ++i)
	{
		if (!tunes[i].finished)
			QuickSortSwap(&tunes[i], &tunes[kept++]);
	}
	tunes.setSize(kept);
}
} // namespace PlayingTunes
