#pragma once

#include "NFont.h"

// The engine's bitmap font, mapped from "Font_Tahoma_8_256.uv"; its creator gives it a material
// that draws the matching sheet.
class NDefaultFont : public NFont
{
public:
	NDefaultFont();
};
