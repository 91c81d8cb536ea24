#pragma once

#include "NDefaultHUDMaterial_Menu.h"

// The material of the highlight quad behind each widget: "menu_quad.dds", faded with the menu.
class NMenuQuadMaterial : public NDefaultHUDMaterial_Menu
{
public:
	NMenuQuadMaterial();

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;
};
