#pragma once

#include "NHashedString.h"
#include "NUtilVector.h"

class NSubroutine;

// Keeps the running subroutines, one per name, in ascending priority. Nothing updates
// them yet: a subroutine runs from its start until it is finished by name or with all.
class NSubroutineMgr
{
public:
	struct NSubroutineRecord
	{
		NSubroutine* subroutine;
		NHashedString name;
		int priority;
	};

	static NSubroutineMgr* GetInstance();
	static NSubroutineMgr* Instance;

	NSubroutineMgr() = default;
	// Finishes what still runs.
	~NSubroutineMgr();
	NSubroutineMgr(const NSubroutineMgr&) = delete;
	NSubroutineMgr& operator=(const NSubroutineMgr&) = delete;

	// Takes the subroutine over. The null name and a negative priority mean its own. One
	// without a name, or whose name already runs, is deleted unstarted; one that needs no
	// record is initialised, deinitialised and deleted at once.
	void RunSubroutine(NSubroutine* subroutine, NHashedString name, int priority);
	// Deinitialises and deletes the subroutine of that name, if one runs.
	void FinishSubroutine(NHashedString name);
	// The same for every running subroutine, in list order.
	void FinishAllSubroutines();
	bool IsBlockingInput() const;
	bool IsSubroutineRunning(NHashedString name) const;

	static int SortSubroutines(NSubroutineRecord* const* a, NSubroutineRecord* const* b, void* context);

	NUtilVector<NSubroutineRecord*> records;

private:
	int FindRecord(NHashedString name) const;
	static void End(NSubroutineRecord* record);
};
