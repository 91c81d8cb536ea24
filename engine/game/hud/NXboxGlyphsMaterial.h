#pragma once

#include "NDefaultHUDMaterial.h"

// The Xbox-style controller glyphs drawn in the HUD's or the console's pixels.
class NXboxGlyphsMaterial : public NDefaultHUDMaterial
{
public:
	NXboxGlyphsMaterial();
};
