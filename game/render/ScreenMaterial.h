#pragma once

#include "CRTBaseMaterial.h"

// The CRT screen's material: the picture of the composite frame written this frame
// ("compFrameMap"). Its effect copies it for now.
class ScreenMaterial : public CRTBaseMaterial
{
public:
	ScreenMaterial();
	~ScreenMaterial() override;
	ScreenMaterial(const ScreenMaterial&) = delete;
	ScreenMaterial& operator=(const ScreenMaterial&) = delete;

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;
};
