#pragma once

#include "CRTTunerMenu.h"

// The tuner's Color page: scanlines, the NTSC signal, persistence, bleed, the palette's hue and chroma axes and saturation.
class CRTTunerMenu_Color : public CRTTunerMenu
{
public:
	void SetUpButtons() override;
};
