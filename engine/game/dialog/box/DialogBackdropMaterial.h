#pragma once

#include "NMaterial.h"

// The dialog box's look: the nine-slice box texture stretched to the box's fractions of the 256 x
// 224 screen, its right edge 16 pixels in from the screen's, 16 pixels from the top (anchor 0) or
// the bottom (anchor 1), with the stereo settings of the application.
class DialogBackdropMaterial : public NMaterial
{
public:
	DialogBackdropMaterial();
	~DialogBackdropMaterial() override;
	DialogBackdropMaterial(const DialogBackdropMaterial&) = delete;
	DialogBackdropMaterial& operator=(const DialogBackdropMaterial&) = delete;

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	// Box width / 256 and height / 224.
	float widthFraction = 0.0f;
	float heightFraction = 0.0f;
	int32_t anchor = 0;

private:
	bool SetPlacement(NShaderParamMapping* mapping, NHashedString name) const;
	bool SetSlices(NShaderParamMapping* mapping, NHashedString name) const;
};
