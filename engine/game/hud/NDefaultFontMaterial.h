#pragma once

#include "NDefaultHUDMaterial.h"

// The default font's sheet drawn in the HUD's or the console's pixels.
class NDefaultFontMaterial : public NDefaultHUDMaterial
{
public:
	NDefaultFontMaterial();
};
