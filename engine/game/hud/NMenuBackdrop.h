#pragma once

#include "NConsoleBackdrop.h"

// The console's backdrop in the menus' colours: plain black, half see-through at the top and
// darker towards the bottom.
class NMenuBackdrop : public NConsoleBackdrop
{
public:
	NMenuBackdrop();
};
