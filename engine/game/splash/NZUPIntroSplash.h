#pragma once

#include "NDefaultSplashCinematic.h"
#include "NShaderParamInformant.h"

class NMesh;

// The flat studio intro: the logo fading in and out, nothing else.
class NZUPIntroSplash : public NDefaultSplashCinematic, public NShaderParamInformant
{
public:
	NZUPIntroSplash();
	~NZUPIntroSplash() override;

	void Init() override;
	// The logo's fade.
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;
	void Deinit() override;

	float LogoFade() const;

	NMesh* quad = nullptr;
};
