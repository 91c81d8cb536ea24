#pragma once

#include "NMaterial.h"

class NTexture;

// The flat studio logo: its texture at its own proportions over 61.8 percent of the screen height,
// inside a 4:3 area on narrower screens. What it does not answer goes to its deferred informant.
class NZUPMaterial : public NMaterial
{
public:
	NZUPMaterial();
	~NZUPMaterial() override;
	NZUPMaterial(const NZUPMaterial&) = delete;
	NZUPMaterial& operator=(const NZUPMaterial&) = delete;

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	// Null when the picture could not be read; the logo is then left out.
	NTexture* texture = nullptr;
};
