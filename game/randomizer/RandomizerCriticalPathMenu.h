#pragma once

#include "NGameMenu.h"

// How the current randomized run was rolled, read only: the roll's critical path in the middle and
// the run's information line in the corner, both as they stood when the page was made. Cancel
// closes it.
class RandomizerCriticalPathMenu : public NGameMenu
{
public:
	RandomizerCriticalPathMenu();
};
