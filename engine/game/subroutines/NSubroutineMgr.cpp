#include "NSubroutineMgr.h"

#include "NSubroutine.h"
#include "QuickSort.h"

NSubroutineMgr* NSubroutineMgr::Instance = nullptr;

NSubroutineMgr* NSubroutineMgr::GetInstance()
{
	if (!Instance)
	{
		Instance = new NSubroutineMgr();
	}
	return Instance;
}

NSubroutineMgr::~NSubroutineMgr()
{
	Free();
	// What a Deinit started meanwhile ends too, and what it asks for in turn never starts.
	iterating = true;
	EndAll();
	for (const NDeferredSubroutine& start : deferred)
	{
		delete start.subroutine;
	}
	if (Instance == this)
	{
		Instance = nullptr;
	}
}

void NSubroutineMgr::RunSubroutine(NSubroutine* subroutine, NHashedString name, int priority)
{
	if (iterating)
	{
		deferred.push(NDeferredSubroutine{subroutine, name, priority});
		return;
	}
	if (!subroutine)
	{
		return;
	}
	if (name == NHashedString())
	{
		name = subroutine->name;
	}
	if (priority < 0)
	{
		priority = subroutine->priority;
	}
	if (name == NHashedString() || FindRecord(name) >= 0)
	{
		delete subroutine;
		return;
	}
	if (!subroutine->NeedsRecord())
	{
		subroutine->Init();
		subroutine->Deinit();
		delete subroutine;
		return;
	}
	records.push(new NSubroutineRecord{subroutine, name, priority});
	QuickSort(records.array, records.count, SortSubroutines, nullptr);
	subroutine->Init();
}

void NSubroutineMgr::FinishSubroutine(NHashedString name)
{
	if (iterating)
	{
		finishRequests.push(name);
		return;
	}
	iterating = true;
	EndNamed(name);
	iterating = false;
	PostIteration();
}

void NSubroutineMgr::FinishAllSubroutines()
{
	if (iterating)
	{
		finishAllRequested = true;
		return;
	}
	iterating = true;
	EndAll();
	iterating = false;
	PostIteration();
}

void NSubroutineMgr::Free()
{
	FinishAllSubroutines();
}

void NSubroutineMgr::Update_Engine(float time, float delta)
{
	UpdatePass(false, time, delta);
}

void NSubroutineMgr::Update_Game(float time, float delta)
{
	UpdatePass(true, time, delta);
}

// The list is re-read at every index: nothing but this walk removes records while it runs, since
// finishes asked for meanwhile wait for its end.
void NSubroutineMgr::UpdatePass(bool inGameTime, float time, float delta)
{
	iterating = true;
	for (unsigned int i = 0; i < records.count;)
	{
		NSubroutine* subroutine = records[i]->subroutine;
		if (subroutine->inGameTime != inGameTime)
		{
			++i;
			continue;
		}
		subroutine->Update(time, delta);
		if (subroutine->finished)
		{
			NSubroutineRecord* record = records[i];
			records.erase(i);
			End(record);
		}
		else
		{
			++i;
		}
	}
	iterating = false;
	PostIteration();
}

void NSubroutineMgr::PostIteration()
{
	// Finishes first, so that what a Deinit starts survives a finish-all; a Deinit may ask
	// for further finishes, which run in the next round.
	while (finishAllRequested || finishRequests.count > 0)
	{
		iterating = true;
		if (finishAllRequested)
		{
			finishAllRequested = false;
			finishRequests.clear();
			EndAll();
		}
		else
		{
			NUtilVector<NHashedString> names = finishRequests;
			finishRequests.clear();
			for (NHashedString name : names)
			{
				EndNamed(name);
			}
		}
		iterating = false;
	}
	// Taken out first, so that a start whose Init finishes another does not perform these twice.
	NUtilVector<NDeferredSubroutine> starts = deferred;
	deferred.clear();
	for (const NDeferredSubroutine& start : starts)
	{
		RunSubroutine(start.subroutine, start.name, start.priority);
	}
}

bool NSubroutineMgr::IsBlockingInput() const
{
	for (const NSubroutineRecord* record : records)
	{
		if (record->subroutine->blocksInput)
		{
			return true;
		}
	}
	return false;
}

bool NSubroutineMgr::IsSubroutineRunning(NHashedString name) const
{
	return FindRecord(name) >= 0;
}

NSubroutine* NSubroutineMgr::GetSubroutine(NHashedString name) const
{
	const NSubroutineRecord* record = GetRecordWithName(name);
	return record ? record->subroutine : nullptr;
}

NSubroutineMgr::NSubroutineRecord* NSubroutineMgr::GetRecordWithName(NHashedString name) const
{
	const int index = FindRecord(name);
	return index >= 0 ? records[index] : nullptr;
}

int NSubroutineMgr::SortSubroutines(NSubroutineRecord* const* a, NSubroutineRecord* const* b, void*)
{
	// Compared, not subtracted, so that far-apart priorities cannot overflow.
	return ((*a)->priority > (*b)->priority) - ((*a)->priority < (*b)->priority);
}

int NSubroutineMgr::FindRecord(NHashedString name) const
{
	for (unsigned int i = 0; i < records.count; ++i)
	{
		if (records[i]->name == name)
		{
			return (int)i;
		}
	}
	return -1;
}

void NSubroutineMgr::EndNamed(NHashedString name)
{
	const int index = FindRecord(name);
	if (index >= 0)
	{
		NSubroutineRecord* record = records[index];
		records.erase(index);
		End(record);
	}
}

void NSubroutineMgr::EndAll()
{
	// Emptied first, so that lookups from a Deinit never reach a deleted record.
	NUtilVector<NSubroutineRecord*> ending = records;
	records.clear();
	for (NSubroutineRecord* record : ending)
	{
		End(record);
	}
}

void NSubroutineMgr::End(NSubroutineRecord* record)
{
	record->subroutine->Deinit();
	delete record->subroutine;
	delete record;
}
