#pragma once

#include "FrameHUDMaterial.h"

// The Xbox-style controller's pixel glyphs, drawn inside the picture.
class XboxGlyphsMaterial_Screen : public FrameHUDMaterial
{
public:
	XboxGlyphsMaterial_Screen();
};
