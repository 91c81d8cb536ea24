/*
 * Runs each pass in stages, reading, shaping, then combining directions, and answers the queries
 * from the values this leaves behind. Every query goes through one look-up that also applies input
 * blocking, so blocking hides values without stopping their evaluation.
 */
#include "NBaseGame.h"
#include "NControl2D.h"
#include "NControlConfig.h"
#include "NControlGroup.h"
#include "NNamedControl.h"
#include "NSubroutineMgr.h"

// The passes' evaluation and the queries of the values.

template <typename F> void NControlConfig::ForEachControlInPass(int pass, F each)
{
	for (NControlGroup* group : groups)
	{
		if (group->TicksInPass(pass))
		{
			for (NNamedControl* control : group->controls)
			{
				each(*control);
			}
		}
	}
}

void NControlConfig::Tick(float delta, float time, int pass)
{
	// Kept for comparison at the end: however many controls switch the device during the pass, the
	// game is told at most once, and not at all if it ends where it began.
	const EHighLevelDevice oldDevice = primaryDevice;
	// Every control reads before any is shaped.
	ForEachControlInPass(pass, [&](NNamedControl& control) { control.Read(delta, time, primaryDevice); });
	ForEachControlInPass(pass, [&](NNamedControl& control) { control.Shape(delta, time); });
	// Must follow the shaping, since Apply replaces the values the four controls got on their own.
	if (pass == NControlPass_GameStep)
	{
		for (NControl2D* control : controls2D)
		{
			if (const NControlGroup* group = GetGroup(control->group))
			{
				control->Apply(*group, delta, time);
			}
		}
	}
	// Told last, so the game's handler finds this pass's values complete.
	if (primaryDevice != oldDevice)
	{
		if (NBaseGame* game = NBaseGame::GetInstance())
		{
			game->OnPrimaryDeviceChanged(oldDevice, primaryDevice);
		}
	}
}

float NControlConfig::GetValue(NHashedString group, NHashedString control)
{
	const NNamedControl* found = FindReadableControl(group, control);
	return found ? found->value : 0.0f;
}

bool NControlConfig::IsDown(NHashedString group, NHashedString control, float threshold)
{
	const NNamedControl* found = FindReadableControl(group, control);
	return found && found->IsDown(threshold);
}

// Not the opposite of IsDown: for an unknown or blocked control both answer false.
bool NControlConfig::IsUp(NHashedString group, NHashedString control, float threshold)
{
	const NNamedControl* found = FindReadableControl(group, control);
	return found && found->IsUp(threshold);
}

bool NControlConfig::IsDownEdge(NHashedString group, NHashedString control, float threshold)
{
	const NNamedControl* found = FindReadableControl(group, control);
	return found && found->IsDownEdge(threshold);
}

bool NControlConfig::IsUpEdge(NHashedString group, NHashedString control, float threshold)
{
	const NNamedControl* found = FindReadableControl(group, control);
	return found && found->IsUpEdge(threshold);
}

bool NControlConfig::IsRepeating(NHashedString group, NHashedString control)
{
	NNamedControl* found = FindReadableControl(group, control);
	return found && found->IsRepeating();
}

NNamedControl* NControlConfig::FindReadableControl(NHashedString group, NHashedString control) const
{
	const NControlGroup* owner = GetGroup(group);
	NNamedControl* found = owner ? owner->FindControl(control) : nullptr;
	// The order of the tests matters: a found control proves that owner is not null, and the
	// subroutine manager is asked only for groups that honour blocking.
	if (!found || (owner->blockable && NSubroutineMgr::GetInstance()->IsBlockingInput()))
	{
		return nullptr;
	}
	return found;
}
