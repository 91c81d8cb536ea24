#pragma once

#include "NRiftAwarePassMaterial.h"

// Draws the world's picture (the pre-HUD target) into the final target through one of five
// effects chosen by the FXAA preference: a plain copy below 1, anti-aliasing of rising quality
// from 1 to 4 and above. The effect is cached under a name of its own per level.
class NPreHUDPassMaterial : public NRiftAwarePassMaterial
{
public:
	explicit NPreHUDPassMaterial(int fxaaLevel);
	~NPreHUDPassMaterial() override;
	NPreHUDPassMaterial(const NPreHUDPassMaterial&) = delete;
	NPreHUDPassMaterial& operator=(const NPreHUDPassMaterial&) = delete;

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	NHashedString shaderName;
};
