#pragma once

#include "NRiftAwarePassMaterial.h"

// Draws the world's picture (the pre-HUD target) into the final target through one of five
// effects chosen by the FXAA preference: a plain copy below 1, anti-aliasing of rising quality
// from 1 to 4 and above. The effect is cached under a name of its own per level.
class NPreHUDPassMaterial : public NRiftAwarePassMaterial
{
public:
	static constexpr int LEVEL_COUNT = 5;
	// The level the preference chooses: below 1 none, 4 and above the highest.
	static int LevelIndex(int fxaa);

	explicit NPreHUDPassMaterial(int fxaaLevel);
	~NPreHUDPassMaterial() override;
	NPreHUDPassMaterial(const NPreHUDPassMaterial&) = delete;
	NPreHUDPassMaterial& operator=(const NPreHUDPassMaterial&) = delete;

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	NHashedString shaderName;

protected:
	// A game's own effect of the technique "PreHUDPassTechnique", which reads what this material
	// answers and whatever the game's material adds.
	NPreHUDPassMaterial(const char* effectFile, const char* shaderName);
};
