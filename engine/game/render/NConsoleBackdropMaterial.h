#pragma once

#include "NMaterial.h"

// The material of the console's backdrop and of the menus' darkening backdrop: vertex colours
// over a height in pixels, faded with the menus when useMenuOpacity is set.
class NConsoleBackdropMaterial : public NMaterial
{
public:
	explicit NConsoleBackdropMaterial(bool useMenuOpacity);
	~NConsoleBackdropMaterial() override;
	NConsoleBackdropMaterial(const NConsoleBackdropMaterial&) = delete;
	NConsoleBackdropMaterial& operator=(const NConsoleBackdropMaterial&) = delete;

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	bool useMenuOpacity;
};
