#pragma once

#include "NUtilVector.h"

// Membership helpers for non-owning lists of pointers (objects or functions).
template <typename E, typename I> bool ListContains(const NUtilVector<E>& list, const I& item)
{
	for (const E& listed : list)
	{
		if (listed == item)
			return true;
	}
	return false;
}

// Appends the item unless the list holds it already.
template <typename E> void ListAddUnique(NUtilVector<E>& list, const E& item)
{
	if (!ListContains(list, item))
		list.push(item);
}

// Removes the first occurrence, keeping the order of the rest; false when the list had none.
template <typename E, typename I> bool ListRemoveFirst(NUtilVector<E>& list, const I& item)
{
	for (unsigned int i = 0; i < list.count; ++i)
	{
		if (list[i] == item)
		{
			list.erase(i, 1);
			return true;
		}
	}
	return false;
}
