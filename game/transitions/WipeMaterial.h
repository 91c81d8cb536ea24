#pragma once

#include "NMaterial.h"
#include "NVec4.h"

// The door wipe's look: the frame covered in black, the cover moved down by the second component
// of "Offset" in clip units (0 covers the frame, 1 its lower half, -2 and 2 nothing; the door
// transition writes it).
class WipeMaterial : public NMaterial
{
public:
	WipeMaterial();
	~WipeMaterial() override;
	WipeMaterial(const WipeMaterial&) = delete;
	WipeMaterial& operator=(const WipeMaterial&) = delete;

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	NVec4 offset = NVec4(0.0f, 0.0f, 0.0f, 0.0f);
};
