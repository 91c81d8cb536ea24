#pragma once

#include "NMaterial.h"

class NTexture;

// The NTSC pass's material: "Clean Frame" mapped through the colour look-up "NTSC_LUT_Texture",
// weighted by NTSCLUTBlend; while the title's static shows, the weight falls as the static rises,
// so the static stays plain grey noise.
class NTSCMaterial : public NMaterial
{
public:
	// Takes the look-up texture from the game, which makes it first.
	NTSCMaterial();
	~NTSCMaterial() override;
	NTSCMaterial(const NTSCMaterial&) = delete;
	NTSCMaterial& operator=(const NTSCMaterial&) = delete;

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	// The game's look-up texture; not owned, null when the game had none.
	NTexture* lookUp = nullptr;
};
