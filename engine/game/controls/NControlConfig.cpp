/*
 * Builds the shared registry on first use, fills it by registration and finds groups and controls
 * again by name or by position. Look-ups by name end in a linear search of the groups, and
 * positions are range-checked in one place, so a miss travels up as null or -1 instead of failing.
 * Registration only appends, so an index keeps meaning the same group while the registry lives.
 */
#include "NControlConfig.h"

#include "NControl2D.h"
#include "NControlGroup.h"
#include "NInputHandler.h"
#include "NMutualInputRule.h"
#include "NNamedControl.h"

// Instance, registration and the look-ups by name and index.

NControlConfig* NControlConfig::Instance = nullptr;

namespace
{
// T must be a complete type here, hence the includes of the owned classes: deleting through a
// forward declaration would not run the destructor properly.
template <typename T> void DeleteAll(NUtilVector<T*>& owned)
{
	for (T* object : owned)
	{
		delete object;
	}
	owned.clear();
}
} // namespace

// Creation on first use takes no lock, and only this function sets Instance: a registry
// constructed directly does not become the shared one.
NControlConfig* NControlConfig::GetInstance()
{
	if (!Instance)
	{
		Instance = new NControlConfig();
	}
	return Instance;
}

NControlConfig::NControlConfig()
{
	SetDefaultPrimaryDevice();
}

NControlConfig::~NControlConfig()
{
	DeleteAll(groups);
	DeleteAll(controls2D);
	DeleteAll(mutualRules);
	// After this the next GetInstance makes a new, empty registry. Without the test, destroying a
	// separately made registry would cut off the shared one.
	if (Instance == this)
	{
		Instance = nullptr;
	}
}

// The registry keeps ownership of the group it returns and deletes it in its destructor, so
// callers must not delete it.
NControlGroup* NControlConfig::RegisterGroup(NHashedString name, bool blockable, bool clearable,
                                             bool engineTick, bool hidden)
{
	if (GetGroup(name))
	{
		return nullptr;
	}
	NControlGroup* group = new NControlGroup(name, blockable, clearable, engineTick, hidden);
	groups.push(group);
	return group;
}

NNamedControl* NControlConfig::RegisterControl(NHashedString group, NHashedString name, bool hidden)
{
	NControlGroup* owner = GetGroup(group);
	if (!owner || owner->FindControl(name))
	{
		return nullptr;
	}
	NNamedControl* control = new NNamedControl(name, hidden);
	owner->controls.push(control);
	return control;
}

// Only the group has to exist already. The four names are not checked, so the controls may be
// registered later; until all four are there, Apply changes nothing.
NControl2D* NControlConfig::RegisterControl2D(NHashedString group, NHashedString up, NHashedString down,
                                              NHashedString right, NHashedString left)
{
	if (!GetGroup(group))
	{
		return nullptr;
	}
	NControl2D* control = new NControl2D(group, up, down, right, left);
	controls2D.push(control);
	return control;
}

NMutualInputRule* NControlConfig::RegisterMutualInputRule(NHashedString group,
                                                          const NUtilVector<NHashedString>& controls)
{
	if (!GetGroup(group))
	{
		return nullptr;
	}
	NMutualInputRule* rule = new NMutualInputRule(group, controls);
	mutualRules.push(rule);
	return rule;
}

void NControlConfig::SetDefaultPrimaryDevice()
{
	// The handler may still be null, as when the registry is built before it; the joystick flag is
	// static and can be read without one.
	const NInputHandler* handler = NInputHandler::Instance;
	if (handler && handler->controllerMode)
	{
		primaryDevice = HLD_GameController;
	}
	else if (NInputHandler::sJoystick)
	{
		primaryDevice = HLD_Joystick;
	}
	else
	{
		primaryDevice = HLD_KeyboardMouse;
	}
}

int NControlConfig::GetNumGroups()
{
	return (int)groups.count;
}

int NControlConfig::GetNumControls(NHashedString group)
{
	const NControlGroup* found = GetGroup(group);
	return found ? (int)found->controls.count : 0;
}

// This is a count, not a bound for GetNextGroup, whose index also runs over hidden groups. With
// three groups, the middle one hidden, it gives 2 while the valid indexes are 0 to 2.
int NControlConfig::GetNumVisibleGroups()
{
	int visible = 0;
	for (const NControlGroup* group : groups)
	{
		visible += group->hidden ? 0 : 1;
	}
	return visible;
}

int NControlConfig::GetNumVisibleControls(NHashedString group)
{
	const NControlGroup* found = GetGroup(group);
	if (!found)
	{
		return 0;
	}
	int visible = 0;
	for (const NNamedControl* control : found->controls)
	{
		visible += control->hidden ? 0 : 1;
	}
	return visible;
}

// On failure the caller's pointer is left as it was, so test the result before using it.
bool NControlConfig::GetNextGroup(NControlGroup*& group, int index)
{
	NControlGroup* found = GroupAt(index);
	if (!found)
	{
		return false;
	}
	group = found;
	return true;
}

bool NControlConfig::GetNextControl(NHashedString group, NNamedControl*& control, int index)
{
	const NControlGroup* owner = GetGroup(group);
	NNamedControl* found = owner ? owner->ControlAt(index) : nullptr;
	if (!found)
	{
		return false;
	}
	control = found;
	return true;
}

// An unknown name gives index -1, which GroupAt turns into null.
NControlGroup* NControlConfig::GetGroup(NHashedString name) const
{
	return GroupAt(FindGroupIndex(name));
}

NHashedString NControlConfig::GetGroupName(int index)
{
	const NControlGroup* group = GroupAt(index);
	return group ? group->name : NHashedString();
}

NHashedString NControlConfig::GetControlName(NHashedString group, int index)
{
	const NControlGroup* owner = GetGroup(group);
	const NNamedControl* control = owner ? owner->ControlAt(index) : nullptr;
	return control ? control->name : NHashedString();
}

// The first match is enough, because RegisterGroup refuses a name that is already taken.
int NControlConfig::FindGroupIndex(NHashedString name) const
{
	for (unsigned int i = 0; i < groups.count; ++i)
	{
		if (groups[i]->name == name)
		{
			return (int)i;
		}
	}
	return -1;
}

int NControlConfig::FindControlIndex(NHashedString group, NHashedString name)
{
	const NControlGroup* owner = GetGroup(group);
	return owner ? owner->FindControlIndex(name) : -1;
}

// The result points into the control itself, so it is valid only as long as that control.
NInputControl* NControlConfig::GetControl(NHashedString group, NHashedString control)
{
	NNamedControl* found = FindControl(group, control);
	return found ? &found->input : nullptr;
}

// The sign is tested before the cast, so a negative index is refused as such and never compared as
// a huge unsigned number.
NControlGroup* NControlConfig::GroupAt(int index) const
{
	return index >= 0 && (unsigned int)index < groups.count ? groups[index] : nullptr;
}

NNamedControl* NControlConfig::FindControl(NHashedString group, NHashedString control) const
{
	const NControlGroup* owner = GetGroup(group);
	return owner ? owner->FindControl(control) : nullptr;
}

NNamedControl* NControlConfig::ControlAt(int groupIndex, int controlIndex) const
{
	const NControlGroup* group = GroupAt(groupIndex);
	return group ? group->ControlAt(controlIndex) : nullptr;
}
