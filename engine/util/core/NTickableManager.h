#pragma once

#include "NUtilVector.h"

class NTickableBase;

// The three process-wide tick lists (engine, game, render). The lists do not own
// their entries. Entries may register, unregister or delete one another during a
// phase: a newcomer is visited later in the same phase, and a removal never makes
// the phase pass over the entry behind it.
class NTickableManager
{
public:
	NTickableManager();
	~NTickableManager();

	static NTickableManager* GetInstance();

	void Register(NTickableBase* tickable, unsigned char mask);
	void Unregister(NTickableBase* tickable, unsigned char mask);

	void Tick_Presort(unsigned char mask);
	void Tick_CalcUpdate(float time, unsigned char mask);
	void Tick_CommitUpdate(float time, unsigned char mask);

	static const int ListCount = 3;

	NUtilVector<NTickableBase*> lists[ListCount];

	static NTickableManager* Instance;

private:
	enum class Phase
	{
		Calculate,
		Commit
	};
	void RunPhase(Phase phase, float time, unsigned char mask);
	void RunList(int list, Phase phase, float time, unsigned char mask);
	void RemoveFrom(int list, NTickableBase* tickable);
	void SortList(NUtilVector<NTickableBase*>& entries);

	// An entry with its priority asked once, so that the sort's many comparisons read a number
	// instead of calling into the entry.
	struct Keyed
	{
		int priority;
		NTickableBase* tickable;
	};
	// The presort's comparison: ascending by priority.
	static int SortTickables(const Keyed* first, const Keyed* second, void* context);

	NUtilVector<Keyed> sortScratch;

	// Index of the entry being ticked in each list, -1 outside a phase; removals
	// at or before it move it back so that the next entry is still visited.
	int cursors[ListCount];
};
