#pragma once

#include "NDefaultHUDMaterial_Menu.h"

// The game's panel behind menu buttons: "halc_underlay.dds" as a nine-slice of a 256-pixel texture
// whose outer quarter each way is the border, its middle repeated three times across, faded with
// the menus ("OpacityColor").
class HalcyraUnderlayMaterial : public NDefaultHUDMaterial_Menu
{
public:
	HalcyraUnderlayMaterial();

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;
};
