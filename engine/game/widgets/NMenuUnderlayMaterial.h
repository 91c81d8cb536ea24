#pragma once

#include "NDefaultHUDMaterial_Menu.h"

// The material of the panels behind groups of widgets: "menu_underlay.dds" drawn as a nine-slice
// panel (see the effect), faded with the menu.
class NMenuUnderlayMaterial : public NDefaultHUDMaterial_Menu
{
public:
	NMenuUnderlayMaterial();

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	// The texture's side in texels, the share of it each corner takes, and how many corner lengths
	// the middle spans before it repeats.
	static constexpr float TEX_SIZE = 64.0f;
	static constexpr float TEX_SPLIT = 0.25f;
	static constexpr float CENTER_SCALE = 3.0f;
};
