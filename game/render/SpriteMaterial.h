#pragma once

#include "NMaterial.h"

// The material every sprite of the game is drawn with. The sprite instance answers its placement
// ("wvpMat"), its cell of the sheet ("uvMat") and the sheet ("DiffuseMap"); the material answers
// the colour keyed out of sprite sheets ("MaskColor", magenta).
class SpriteMaterial : public NMaterial
{
public:
	SpriteMaterial();
	~SpriteMaterial() override;
	SpriteMaterial(const SpriteMaterial&) = delete;
	SpriteMaterial& operator=(const SpriteMaterial&) = delete;

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;
};
