#pragma once

#include "NMat4.h"
#include "NMaterial.h"
#include "NVec4.h"

class NTexture;

// The title logo's material: the application's logo texture on a quad that keeps the texture's
// aspect within the menu area, slides with the menus and fades in brightness after opacity. What
// it does not answer goes to its deferred supplier (a game's own title screen).
class NDefaultTitleScreenMaterial : public NMaterial
{
public:
	NDefaultTitleScreenMaterial();
	~NDefaultTitleScreenMaterial() override;
	NDefaultTitleScreenMaterial(const NDefaultTitleScreenMaterial&) = delete;
	NDefaultTitleScreenMaterial& operator=(const NDefaultTitleScreenMaterial&) = delete;

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	// The logo loaded with a size: without one there is nothing to show.
	bool HasLogo() const;
	// The logo quad's placement for the game screen's aspect A, the logo's aspect B, the scale S,
	// the slide X and the vertical offset Y (clip units).
	static NMat4 LogoMatrix(float screenAspect, float logoAspect, float scale, float slide, float offset);
	// The menus' fade as the logo's colour: opaque before it is fully bright.
	static NVec4 LogoColor(float menuAlpha);

	// Not owned: the renderer keeps it under "__Default_Title Texture".
	NTexture* texture = nullptr;
};
