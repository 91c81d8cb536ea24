#include "NBaseGame.h"
#include "NControlConfig.h"
#include "NControlGroup.h"
#include "NMutualInputRule.h"
#include "NNamedControl.h"

// Binding and unbinding, with the rule that keeps one input on one control of a group.

void NControlConfig::AddInputForControl(NHashedString group, NHashedString control,
                                        const NDefinedInput& input)
{
	NNamedControl* target = FindControl(group, control);
	if (!target)
	{
		return;
	}
	// A copy, as the input may be one of the bindings about to be removed.
	const NDefinedInput bound = input;
	RemoveInputFromAnyControlsInGroup(group, control, bound);
	target->input.push(bound);
}

void NControlConfig::RemoveInputFromAnyControlsInGroup(NHashedString group, NHashedString target,
                                                       const NDefinedInput& input)
{
	const NControlGroup* owner = GetGroup(group);
	if (!owner)
	{
		return;
	}
	for (NNamedControl* control : owner->controls)
	{
		const bool shares = control->name != target && MayShare(group, target, control->name);
		NInputControl& bound = control->input;
		// After a removal the next input moves into the same place and is examined there.
		for (unsigned int i = 0; i < bound.count;)
		{
			if (bound[i].IsSameInput(input) && !shares)
			{
				bound.erase(i);
			}
			else
			{
				++i;
			}
		}
	}
}

void NControlConfig::RemoveAllInputsFromControlInGroup(NHashedString group, NHashedString control)
{
	if (NNamedControl* found = FindControl(group, control))
	{
		found->input.clear();
	}
}

void NControlConfig::RemoveAllInputs(bool clearableOnly)
{
	for (NControlGroup* group : groups)
	{
		if (clearableOnly && !group->clearable)
		{
			continue;
		}
		for (NNamedControl* control : group->controls)
		{
			control->input.clear();
		}
	}
}

void NControlConfig::ClearAll()
{
	RemoveAllInputs(true);
}

void NControlConfig::ResetToDefaults()
{
	RemoveAllInputs(false);
	if (NBaseGame* game = NBaseGame::GetInstance())
	{
		game->SetUpDefaultControlBindings();
	}
}

bool NControlConfig::AreAllControlsBoundInGroup(NHashedString group)
{
	const NControlGroup* owner = GetGroup(group);
	if (!owner)
	{
		return true;
	}
	for (const NNamedControl* control : owner->controls)
	{
		if (control->input.count == 0)
		{
			return false;
		}
	}
	return true;
}

bool NControlConfig::MayShare(NHashedString group, NHashedString first, NHashedString second) const
{
	for (const NMutualInputRule* rule : mutualRules)
	{
		if (rule->LetsShare(group, first, second))
		{
			return true;
		}
	}
	return false;
}
