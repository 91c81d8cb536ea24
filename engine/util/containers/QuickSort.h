#pragma once

#include <cstdlib>
#include <cstring>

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

// In-place, unstable sort. compare(T const* a, T const* b, void* context) returns a negative,
// zero or positive int as a sorts before, with or after b. Pivots come from rand(), so every
// sort of two or more elements consumes the process-wide rand() sequence.
template <typename T, typename Compare>
void QuickSort(T* array, unsigned int count, Compare compare, void* context)
{
	while (count > 1)
	{
		QuickSortSwap(array + static_cast<unsigned int>(rand()) % count, array + count - 1);
		T* const pivot = array + count - 1;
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
		QuickSort(array, j, compare, context);
		array += j + 1;
		count -= j + 1;
	}
}
