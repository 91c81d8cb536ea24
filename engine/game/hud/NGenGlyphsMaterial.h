#pragma once

#include "NDefaultHUDMaterial.h"

// The generic controller glyphs drawn in the HUD's or the console's pixels.
class NGenGlyphsMaterial : public NDefaultHUDMaterial
{
public:
	NGenGlyphsMaterial();
};
