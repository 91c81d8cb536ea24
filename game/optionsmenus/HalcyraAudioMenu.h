#pragma once

#include "NGameMenu.h"

// The options root's "Audio": the engine's three volume sliders, heard as they move, and the
// music's reverb switch, in effect the moment it flips. Leaving asks nothing.
class HalcyraAudioMenu : public NGameMenu
{
public:
	HalcyraAudioMenu();

	// Left and right on the reverb spinner flip it (on a slider they move the slider); Back and
	// Cancel close the page.
	void Handle(EMenuMessage const& message, void* payload) override;
	// Flips Audio/Reverb while its spinner is selected, whichever the direction.
	void TrySpin_Reverb(int direction);
};
