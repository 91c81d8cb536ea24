#pragma once

#include "NMaterial.h"

// The composite pass's material: this frame's signal ("curFrameMap", the NTSC frame) with the
// composite frame written the frame before ("prevFrameMap"). Its effect copies the signal for now.
class CompositeMaterial : public NMaterial
{
public:
	CompositeMaterial();
	~CompositeMaterial() override;
	CompositeMaterial(const CompositeMaterial&) = delete;
	CompositeMaterial& operator=(const CompositeMaterial&) = delete;

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	// The game's composite frame toggle of this frame: false while "Composite Frame 1" is written.
	bool compositeFrameIndex = false;
};
