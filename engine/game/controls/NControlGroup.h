#pragma once

#include "NHashedString.h"
#include "NUtilVector.h"

class NNamedControl;

// A named set of controls read and bound together: a menu's, gameplay's, the engine's hotkeys.
class NControlGroup
{
public:
	NControlGroup(NHashedString name, bool blockable, bool clearable, bool engineTick, bool hidden);
	~NControlGroup();
	NControlGroup(const NControlGroup&) = delete;
	NControlGroup& operator=(const NControlGroup&) = delete;

	// The first control of the name, or null.
	NNamedControl* FindControl(NHashedString control) const;
	// Its index, or -1.
	int FindControlIndex(NHashedString control) const;
	// The control at an index, or null outside the list.
	NNamedControl* ControlAt(int index) const;
	// Whether the pass (NControlPass) evaluates this group.
	bool TicksInPass(int pass) const;

	// Not counted among the visible groups.
	bool hidden;
	NHashedString name;
	// Owned, in registration order.
	NUtilVector<NNamedControl*> controls;
	// Reads as idle while a subroutine blocks input.
	bool blockable;
	// Emptied by the registry's clear-all.
	bool clearable;
	// Evaluated once per rendered frame, else once per game step.
	bool engineTick;
};
