#pragma once

#include "FrameHUDMaterial.h"

// The game font's sheet, drawn inside the picture.
class GameFontMaterial : public FrameHUDMaterial
{
public:
	GameFontMaterial();
};
