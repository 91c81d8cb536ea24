#pragma once

#include "NMaterial.h"

class NVec4;

// The composite pass's material: this frame's signal ("curFrameMap", the NTSC frame) sharpened,
// its colour bled along the line, with the NTSC artefact whose weighting swings from frame to
// frame, over what persists of the composite frame written the frame before ("prevFrameMap").
class CompositeMaterial : public NMaterial
{
public:
	CompositeMaterial();
	~CompositeMaterial() override;
	CompositeMaterial(const CompositeMaterial&) = delete;
	CompositeMaterial& operator=(const CompositeMaterial&) = delete;

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	// The persistence behind the title's static: 0.25 with no menu backdrop, up to 0.975 under a
	// full one, alpha 1 (the picture smears instead of fading).
	static NVec4 TitlePersistence(float backdropOpacity);

	// The game's composite frame toggle of this frame: false while "Composite Frame 1" is written.
	bool compositeFrameIndex = false;
};
