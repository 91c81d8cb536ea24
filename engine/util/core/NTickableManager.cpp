/*
 * Keeps the tick lists and runs them in phases. Tick_Presort orders the chosen lists by priority,
 * and Tick_CalcUpdate and Tick_CommitUpdate go through RunPhase to RunList, which visits the
 * entries one by one. The cursors are shared between RunList and RemoveFrom: they let an entry
 * unregister itself or others while its list is being walked.
 */
#include "NTickableManager.h"

#include "NTickableBase.h"
#include "QuickSort.h"

NTickableManager* NTickableManager::Instance = nullptr;

static bool InList(unsigned char mask, int list)
{
	// List n belongs to bit n of the mask: NTickGroup_Render is 4, which is 1 << 2, so it selects
	// list 2.
	return (mask & (1 << list)) != 0;
}

NTickableManager::NTickableManager() : cursors{-1, -1, -1} {}

NTickableManager::~NTickableManager()
{
	if (Instance == this)
	{
		Instance = nullptr;
	}
}

NTickableManager* NTickableManager::GetInstance()
{
	if (Instance == nullptr)
	{
		Instance = new NTickableManager();
	}
	return Instance;
}

void NTickableManager::Register(NTickableBase* tickable, unsigned char mask)
{
	for (int list = 0; list < ListCount; ++list)
	{
		if (InList(mask, list))
		{
			// Added at the end, where a walk under way still reaches it.
			lists[list].push(tickable);
		}
	}
}

void NTickableManager::RemoveFrom(int list, NTickableBase* tickable)
{
	NUtilVector<NTickableBase*>& entries = lists[list];
	for (unsigned int index = 0; index < entries.count; ++index)
	{
		if (entries.array[index] == tickable)
		{
			entries.erase(index, 1);
			if ((int)index <= cursors[list])
			{
				// The entries behind the gap have moved down by one. With the cursor at 3 and
				// index 1 removed, the entry being ticked now sits at 2, and the loop's increment
				// goes on to 3, the one that follows it. Outside a phase the cursor is -1 and no
				// index reaches this.
				--cursors[list];
			}
			return;
		}
	}
}

void NTickableManager::Unregister(NTickableBase* tickable, unsigned char mask)
{
	for (int list = 0; list < ListCount; ++list)
	{
		if (InList(mask, list))
		{
			RemoveFrom(list, tickable);
		}
	}
}

int NTickableManager::SortTickables(const Keyed* first, const Keyed* second, void*)
{
	// Compared rather than subtracted, so extreme priorities cannot overflow.
	return (first->priority > second->priority) - (first->priority < second->priority);
}

void NTickableManager::Tick_Presort(unsigned char mask)
{
	for (int list = 0; list < ListCount; ++list)
	{
		NUtilVector<NTickableBase*>& entries = lists[list];
		if (InList(mask, list) && entries.count > 1 && entries.array != nullptr)
		{
			SortList(entries);
		}
	}
}

// Priorities are asked once per entry, not twice per comparison; the comparisons and so the order
// and the draws from rand() stay those of sorting the entries themselves.
void NTickableManager::SortList(NUtilVector<NTickableBase*>& entries)
{
	sortScratch.noShrink = true;
	sortScratch.setSize(entries.count);
	for (unsigned int i = 0; i < entries.count; ++i)
	{
		sortScratch[i] = Keyed{entries.array[i]->GetPriority(), entries.array[i]};
	}
	QuickSortTotalOrder(sortScratch.array, sortScratch.count, SortTickables, nullptr);
	for (unsigned int i = 0; i < entries.count; ++i)
	{
		// Written back in place, so the list keeps its storage and its count.
		entries.array[i] = sortScratch[i].tickable;
	}
}

void NTickableManager::RunList(int list, Phase phase, float time, unsigned char mask)
{
	NUtilVector<NTickableBase*>& entries = lists[list];
	// Kept so that a run of the same list started from within a tick can put the outer run's
	// position back when it ends; for an outermost run this is -1.
	int outer = cursors[list];
	// Count and storage are read afresh at every step: entries may change the list.
	for (cursors[list] = 0; cursors[list] < (int)entries.count; ++cursors[list])
	{
		NTickableBase* tickable = entries.array[cursors[list]];
		if (tickable->GetSuppressTick())
		{
			continue;
		}
		if (phase == Phase::Calculate)
		{
			tickable->Tick_CalcUpdate(time, mask);
		}
		else
		{
			tickable->Tick_CommitUpdate(time, mask);
		}
	}
	cursors[list] = outer;
}

void NTickableManager::RunPhase(Phase phase, float time, unsigned char mask)
{
	for (int list = 0; list < ListCount; ++list)
	{
		if (InList(mask, list))
		{
			RunList(list, phase, time, mask);
		}
	}
}

void NTickableManager::Tick_CalcUpdate(float time, unsigned char mask)
{
	RunPhase(Phase::Calculate, time, mask);
}

void NTickableManager::Tick_CommitUpdate(float time, unsigned char mask)
{
	RunPhase(Phase::Commit, time, mask);
}
