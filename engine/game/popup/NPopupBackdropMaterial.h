#pragma once

#include "NMaterial.h"

// The pop-up band's material: a dark translucent band across the middle widthFraction of the
// screen, rising heightFraction of it from the bottom edge, faded by "BackdropOpacity", which it
// asks of its deferred informant (the pop-up component showing text).
class NPopupBackdropMaterial : public NMaterial
{
public:
	NPopupBackdropMaterial();
	~NPopupBackdropMaterial() override;
	NPopupBackdropMaterial(const NPopupBackdropMaterial&) = delete;
	NPopupBackdropMaterial& operator=(const NPopupBackdropMaterial&) = delete;

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	float widthFraction = 1.0f;
	float heightFraction = 0.0f;
};
