#pragma once

#include "NUtilVector.h"

// Membership helpers for the renderer's non-owning lists of pointers.
template <typename T> bool ListContains(const NUtilVector<T*>& list, const T* item)
{
	for (const T* listed : list)
	{
		if (listed == item)
			return true;
	}
	return false;
}

// Appends the item unless the list holds it already.
template <typename T> void ListAddUnique(NUtilVector<T*>& list, T* item)
{
	if (!ListContains(list, item))
		list.push(item);
}

// Removes the first occurrence, keeping the order of the rest.
template <typename T> void ListRemoveFirst(NUtilVector<T*>& list, const T* item)
{
	for (unsigned int i = 0; i < list.count; ++i)
	{
		if (list[i] == item)
		{
			list.erase(i, 1);
			return;
		}
	}
}
