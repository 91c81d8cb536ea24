#pragma once

#include "NMaterial.h"
#include "NVec3.h"

// A quad of the CRT tuner's picture, shown while the CRT options are open: a unit quad placed in
// pixels of the 256 x 224 frame (y growing upwards) drawing one of the tuner's two pictures,
// magenta left out. Every tuner material takes one use of both pictures.
class TunerMaterial : public NMaterial
{
public:
	TunerMaterial();
	~TunerMaterial() override;
	TunerMaterial(const TunerMaterial&) = delete;
	TunerMaterial& operator=(const TunerMaterial&) = delete;

	// "wvpMat" from the placement and "DiffuseMap" the texture; the rest goes to the base.
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	NHashedString textureName;
	// Frame pixels of the quad's corner and its extent (z 1).
	NVec3 position;
	NVec3 size;
};
