#pragma once

#include "NMaterial.h"

// The red-cyan merge: the right eye's "Cln3D Frame" added onto the left eye's "Clean Frame", so
// the red of one and the cyan of the other share the picture.
class AnaglyphMaterial : public NMaterial
{
public:
	AnaglyphMaterial();
	~AnaglyphMaterial() override;
	AnaglyphMaterial(const AnaglyphMaterial&) = delete;
	AnaglyphMaterial& operator=(const AnaglyphMaterial&) = delete;

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;
};
