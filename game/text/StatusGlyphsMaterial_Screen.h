#pragma once

#include "FrameHUDMaterial.h"

// The status screen's icons, drawn inside the picture.
class StatusGlyphsMaterial_Screen : public FrameHUDMaterial
{
public:
	StatusGlyphsMaterial_Screen();
};
