#pragma once

#include "FrameHUDMaterial.h"

// The generic controller's pixel glyphs, drawn inside the picture.
class GenGlyphsMaterial_Screen : public FrameHUDMaterial
{
public:
	GenGlyphsMaterial_Screen();
};
