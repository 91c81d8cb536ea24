#pragma once

#include "NMaterial.h"

// The engine's depth backdrop in a fixed mid grey ("BackdropColor" 0.5 in every channel).
class NDepthBackdropMaterial : public NMaterial
{
public:
	NDepthBackdropMaterial();
	~NDepthBackdropMaterial() override;
	NDepthBackdropMaterial(const NDepthBackdropMaterial&) = delete;
	NDepthBackdropMaterial& operator=(const NDepthBackdropMaterial&) = delete;

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;
};
