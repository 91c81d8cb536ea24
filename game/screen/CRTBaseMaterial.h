#pragma once

#include "NMaterial.h"

// What the CRT television's glass and cabinet share: the composite frame written this frame, the
// shadow mask "Scanlines", and the tuning of the picture (overscan, pixel aspect, dimming,
// saturation, reflection, curvature, scanlines) and of the light on the glass, from the
// preferences of sections CRT and Lighting. Never drawn by itself: it loads no effect.
class CRTBaseMaterial : public NMaterial
{
public:
	// Takes one use of the shadow mask.
	CRTBaseMaterial();
	~CRTBaseMaterial() override;
	CRTBaseMaterial(const CRTBaseMaterial&) = delete;
	CRTBaseMaterial& operator=(const CRTBaseMaterial&) = delete;

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	// The game's composite frame toggle of this frame: false while "Composite Frame 1" is written.
	bool compositeFrameIndex = false;
};
