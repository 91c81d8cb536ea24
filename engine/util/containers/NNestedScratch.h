#pragma once

#include "NUtilVector.h"

// A scratch list for a walk whose callbacks may start the same walk again. Each nesting level
// borrows a list of its own, empty when lent; the lists keep their storage, so a walk repeated at
// the same depth allocates nothing once its list has grown.
template <typename T> class NNestedScratch
{
public:
	NNestedScratch() : list(Borrow()) {}
	~NNestedScratch()
	{
		list.count = 0;
		--Levels().depth;
	}
	NNestedScratch(const NNestedScratch&) = delete;
	NNestedScratch& operator=(const NNestedScratch&) = delete;

	NUtilVector<T>& list;

private:
	struct Pool
	{
		Pool() = default;
		Pool(const Pool&) = delete;
		Pool& operator=(const Pool&) = delete;
		~Pool()
		{
			for (NUtilVector<T>* level : lists)
			{
				delete level;
			}
		}

		// By pointer, so that a level lent out stays put when deeper levels are added.
		NUtilVector<NUtilVector<T>*> lists;
		unsigned int depth = 0;
	};

	static Pool& Levels()
	{
		static Pool pool;
		return pool;
	}

	static NUtilVector<T>& Borrow()
	{
		Pool& pool = Levels();
		if (pool.depth == pool.lists.count)
		{
			NUtilVector<T>* level = new NUtilVector<T>();
			level->noShrink = true;
			pool.lists.push(level);
		}
		NUtilVector<T>& level = *pool.lists[pool.depth++];
		level.count = 0;
		return level;
	}
};
