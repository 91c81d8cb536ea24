/*
 * Keeps one group's controls in registration order and finds them by linear search. Lookup by name
 * goes through the index lookup, so the -1 of an unknown name becomes null at the bounds check.
 */
#include "NControlGroup.h"

#include "NControlPass.h"
#include "NNamedControl.h"

NControlGroup::NControlGroup(NHashedString name, bool blockable, bool clearable, bool engineTick, bool hidden)
    : hidden(hidden), name(name), blockable(blockable), clearable(clearable), engineTick(engineTick)
{
}

NControlGroup::~NControlGroup()
{
	for (NNamedControl* control : controls)
	{
		delete control;
	}
}

NNamedControl* NControlGroup::FindControl(NHashedString control) const
{
	return ControlAt(FindControlIndex(control));
}

int NControlGroup::FindControlIndex(NHashedString control) const
{
	for (unsigned int i = 0; i < controls.count; ++i)
	{
		if (controls[i]->name == control)
		{
			return (int)i;
		}
	}
	return -1;
}

NNamedControl* NControlGroup::ControlAt(int index) const
{
	return index >= 0 && (unsigned int)index < controls.count ? controls[index] : nullptr;
}

bool NControlGroup::TicksInPass(int pass) const
{
	// engineTick picks one pass and rules out the other; a value outside NControlPass matches no
	// group.
	return pass == (engineTick ? NControlPass_EngineFrame : NControlPass_GameStep);
}
