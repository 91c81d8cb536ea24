#pragma once

#include "NColor8.h"
#include "NDefaultSplashCinematic.h"
#include "NShaderParamInformant.h"

class NMesh;
class NResSensCamera;

// The studio intro the application starts: the 3D logo seen through a camera that swings over it
// and dollies out while its view narrows, with a stinger, then the flat logo fading in and out.
class NZUPIntroSplashShiny : public NDefaultSplashCinematic, public NShaderParamInformant
{
public:
	NZUPIntroSplashShiny();
	~NZUPIntroSplashShiny() override;

	void Init() override;
	bool Update(float time, float delta) override;
	// The camera's matrices and position, and the two logos' fades.
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;
	void Deinit() override;

	// Fades from 0 (black) to 1 at the elapsed time.
	float MeshFade() const;
	float LogoFade() const;

	NMesh* quad = nullptr;
	NMesh* logoMesh = nullptr;
	NResSensCamera* splashCamera = nullptr;
	bool stingerPlayed = false;
	// Nothing else draws the whole picture before the title screen, so the pass of the default
	// group clears to black while the splash runs (or the swinging logo would leave trails); its
	// own clear is given back at the end.
	bool passClearFlag = false;
	NColor8 passClearColor;

	// Half the logo's height fills the view at this distance times the cotangent of half the view.
	static constexpr float LOGO_HALF_HEIGHT = 2.3576908f;
};
