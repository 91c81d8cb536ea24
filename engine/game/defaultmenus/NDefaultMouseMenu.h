#pragma once

#include "NDefaultSliderMenu.h"

// The engine's mouse page: the mouse speed, from a sixth to six times the pointer's motion.
class NDefaultMouseMenu : public NDefaultSliderMenu
{
public:
	NDefaultMouseMenu();
};
