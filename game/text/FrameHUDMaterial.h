#pragma once

#include "NDefaultHUDMaterial.h"

// Base of the HUD materials drawn inside the 256 x 224 picture (the game font, the pixel glyph sets):
// positions are frame pixels whatever the window's size, and each eye sees them shifted by minus its
// distance, tinted and graded as the picture is, so that HUD text takes part in the red-cyan mode.
class FrameHUDMaterial : public NDefaultHUDMaterial
{
public:
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;
};
