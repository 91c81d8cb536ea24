#pragma once

#include "NDefaultHUDMaterial.h"

// The status icons drawn in the game picture's HUD. Drawn with the engine's glyph effect until the
// picture has its stereoscopic HUD effects.
class StatusGlyphsMaterial_Screen : public NDefaultHUDMaterial
{
public:
	StatusGlyphsMaterial_Screen();
};
