#pragma once

#include "NDefaultHUDMaterial.h"

// A HUD material whose quads are laid out in the 1024 x 768 menu area fitted into the game's
// screen, and slide sideways with the menu manager's transitions.
class NDefaultHUDMaterial_Menu : public NDefaultHUDMaterial
{
public:
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	// The menu manager's slide in screen units (the screen is 2 wide), kept to the menu area's
	// share of a screen wider than 4:3, as the top menu allows it.
	static float SlideOffset(float screenAspect);
};
