#pragma once

#include "NDefaultSliderMenu.h"

// The engine's audio page: the master, music and sound volumes, each heard at once as it moves.
class NDefaultAudioMenu : public NDefaultSliderMenu
{
public:
	NDefaultAudioMenu();
};
