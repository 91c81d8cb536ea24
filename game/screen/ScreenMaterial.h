#pragma once

#include "CRTBaseMaterial.h"

// The CRT television's glass: the composite frame written this frame, curved, overscanned and
// fitted to the glass, through the shadow mask and scanlines, dimmed toward the edges, with the
// light of the room on the glass. Seen through the game's camera.
class ScreenMaterial : public CRTBaseMaterial
{
public:
	ScreenMaterial();
	~ScreenMaterial() override;
	ScreenMaterial(const ScreenMaterial&) = delete;
	ScreenMaterial& operator=(const ScreenMaterial&) = delete;

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;
};
