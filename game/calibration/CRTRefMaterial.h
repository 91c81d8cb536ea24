#pragma once

#include "NMaterial.h"

// The CRT reference picture's material: the test card "crtref.bmp" in the colours of "ntsc.pal",
// moved by the game time so that a still pause shows a still card.
class CRTRefMaterial : public NMaterial
{
public:
	CRTRefMaterial();
	~CRTRefMaterial() override;
	CRTRefMaterial(const CRTRefMaterial&) = delete;
	CRTRefMaterial& operator=(const CRTRefMaterial&) = delete;

	// "CRTRefTex" the card and "Scroll" the game time in seconds; the rest goes to the base.
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;
};
