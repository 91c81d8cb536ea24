#pragma once

#include <cstdlib>
#include <cstring>
#include <type_traits>

// Swaps two elements as raw bytes, without the element type's own assignment. Elements must survive
// being moved so: never an NString (or anything holding one) by value, which keeps short texts
// inside itself; sort pointers to those instead.
template <typename T> void QuickSortSwap(T* a, T* b)
{
	if (a == b)
		return;
	alignas(T) unsigned char held[sizeof(T)];
	std::memcpy(held, static_cast<void*>(a), sizeof(T));
	std::memcpy(static_cast<void*>(a), static_cast<void*>(b), sizeof(T));
	std::memcpy(static_cast<void*>(b), held, sizeof(T));
}

// The greatest element's bytes and how many elements compare equal to it.
template <typename T, typename Compare>
void QuickSortFindMaximum(const T* array, unsigned int count, Compare compare, void* context,
                          unsigned char* maximum, unsigned int& maxima)
{
	const T* greatest = array;
	maxima = 0;
	for (unsigned int i = 0; i < count; ++i)
	{
		const int order = compare(array + i, greatest, context);
		if (order > 0)
		{
			greatest = array + i;
			maxima = 0;
		}
		maxima += order >= 0 ? 1 : 0;
	}
	std::memcpy(maximum, static_cast<const void*>(greatest), sizeof(T));
}

// The partition sort behind both sorts below. A level whose pivot compares at least as great as
// every other element of its range moves nothing but the pivot swap: everything stays left of the
// pivot, in place. With knowsMaxima, such levels are told apart from the range's maximum, held
// aside, and skipped without comparing every element; that holds only for a total order, where
// "nothing greater than the pivot" means "the pivot equals the maximum".
template <bool knowsMaxima, typename T, typename Compare>
void QuickSortPartitions(T* array, unsigned int count, Compare compare, void* context)
{
	alignas(T) unsigned char maximum[sizeof(T)];
	unsigned int maximaLeft = 0;
	while (count > 1)
	{
		if (knowsMaxima && maximaLeft == 0)
		{
			QuickSortFindMaximum(array, count, compare, context, maximum, maximaLeft);
		}
		QuickSortSwap(array + static_cast<unsigned int>(rand()) % count, array + count - 1);
		T* const pivot = array + count - 1;
		if (knowsMaxima && compare(pivot, reinterpret_cast<const T*>(maximum), context) == 0)
		{
			--maximaLeft;
			--count;
			continue;
		}
		unsigned int j = 0;
		for (unsigned int i = 0; i + 1 < count; ++i)
		{
			if (compare(array + i, pivot, context) <= 0)
			{
				QuickSortSwap(array + i, array + j);
				++j;
			}
		}
		QuickSortSwap(array + j, pivot);
		QuickSortPartitions<knowsMaxima>(array, j, compare, context);
		array += j + 1;
		count -= j + 1;
		maximaLeft = 0;
	}
}

// In-place, unstable sort. compare(T const* a, T const* b, void* context) returns a negative,
// zero or positive int as a sorts before, with or after b. Pivots come from rand(), so every
// sort of two or more elements consumes the process-wide rand() sequence.
template <typename T, typename Compare>
void QuickSort(T* array, unsigned int count, Compare compare, void* context)
{
	QuickSortPartitions<false>(array, count, compare, context);
}

// QuickSort for a comparison that is a total order (keys compared as numbers, say): the same order
// and the same draws from rand(), without the quadratic comparisons of long runs of equal keys.
template <typename T, typename Compare>
void QuickSortTotalOrder(T* array, unsigned int count, Compare compare, void* context)
{
	static_assert(std::is_trivially_copyable_v<T>, "the maximum is held aside as raw bytes");
	QuickSortPartitions<true>(array, count, compare, context);
}
