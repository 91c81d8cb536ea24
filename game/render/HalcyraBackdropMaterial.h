#pragma once

#include "NMaterial.h"
#include "NVec4.h"

// The plain colour the engine's depth backdrop shows behind the menus ("BackdropColor").
class HalcyraBackdropMaterial : public NMaterial
{
public:
	HalcyraBackdropMaterial();
	~HalcyraBackdropMaterial() override;
	HalcyraBackdropMaterial(const HalcyraBackdropMaterial&) = delete;
	HalcyraBackdropMaterial& operator=(const HalcyraBackdropMaterial&) = delete;

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	// Red, green, blue, alpha.
	NVec4 backdropColor = NVec4(0.0f, 0.0f, 0.0f, 1.0f);
};
