#pragma once

#include "NHashedString.h"
#include "NUtilVector.h"

class NSubroutine;

// Keeps the running subroutines, one per name, in ascending priority, and updates them: those on
// engine time once per frame, those on game time once per game step.
class NSubroutineMgr
{
public:
	struct NSubroutineRecord
	{
		NSubroutine* subroutine;
		NHashedString name;
		int priority;
	};
	// A start asked for while the list is being walked, performed once the walk is over.
	struct NDeferredSubroutine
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
	// record is initialised, deinitialised and deleted at once. Asked for while the list
	// is being walked, the start waits, unresolved, until the walk is over.
	void RunSubroutine(NSubroutine* subroutine, NHashedString name, int priority);
	// Deinitialises and deletes the subroutine of that name, if one runs, then performs
	// the starts its Deinit asked for. Asked for while the list is being walked (from an
	// Update or a Deinit), the finish waits until the walk is over.
	void FinishSubroutine(NHashedString name);
	// The same for every running subroutine, in list order; a subroutine started from a
	// Deinit starts after the list is emptied, so it survives.
	void FinishAllSubroutines();
	// Shut-down's finish-all.
	void Free();
	// One pass over the subroutines of its kind, in list order, with the pass's clock and step;
	// one found finished after its update is deinitialised and deleted. Starts asked for during
	// the pass wait for its end.
	void Update_Engine(float time, float delta);
	void Update_Game(float time, float delta);
	// Performs the waiting finishes, then the waiting starts in the order they were asked for.
	void PostIteration();
	bool IsBlockingInput() const;
	bool IsSubroutineRunning(NHashedString name) const;
	// The first running subroutine, or record, of that name; null for none.
	NSubroutine* GetSubroutine(NHashedString name) const;
	NSubroutineRecord* GetRecordWithName(NHashedString name) const;

	static int SortSubroutines(NSubroutineRecord* const* a, NSubroutineRecord* const* b, void* context);

	NUtilVector<NSubroutineRecord*> records;
	NUtilVector<NDeferredSubroutine> deferred;
	// Set while the list is walked, so that starts and finishes wait.
	bool iterating = false;
	// Finishes asked for while the list was walked.
	NUtilVector<NHashedString> finishRequests;
	bool finishAllRequested = false;

private:
	void UpdatePass(bool inGameTime, float time, float delta);
	int FindRecord(NHashedString name) const;
	void EndNamed(NHashedString name);
	void EndAll();
	static void End(NSubroutineRecord* record);
};
