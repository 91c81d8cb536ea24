#pragma once

#include "NMaterial.h"

// The flat picture shown instead of the CRT television: "Clean Frame" over the whole window, its
// pixels whole (nearest), fitted to the window at the picture's own aspect with black bars beside
// or above and below it, and overscanned.
class NoCRTMaterial : public NMaterial
{
public:
	NoCRTMaterial();
	~NoCRTMaterial() override;
	NoCRTMaterial(const NoCRTMaterial&) = delete;
	NoCRTMaterial& operator=(const NoCRTMaterial&) = delete;

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;
};
