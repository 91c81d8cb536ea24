#pragma once

#include "NDefaultHUDMaterial.h"

// The menu font's sheet in the window's pixels, for the demo hashtag.
class DemoHashtagFontMaterial : public NDefaultHUDMaterial
{
public:
	DemoHashtagFontMaterial();
};
