#pragma once

#include "NHashedString.h"
#include "NString.h"

class NControlGroup;

// What the controls menus share: the input devices found again, and the names of groups and
// controls as the string files give them.

// The application's input handler deleted and made again, so that devices attached since are
// listed. Whatever held the old handler must not use it afterwards.
void ReinitialiseInput();
// "EngineControls" for a group the engine ticks, else "Controls" (an unknown group too).
NHashedString ControlNamesFile(const NControlGroup* group);
// The group's name, keyed by its name in the file's nameless section.
NString GroupDisplayName(const NControlGroup& group);
// The control's name, keyed by its name in the group's section.
NString ControlDisplayName(const NControlGroup* group, NHashedString groupName, NHashedString control);
