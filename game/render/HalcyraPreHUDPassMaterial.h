#pragma once

#include "NPreHUDPassMaterial.h"

// The game's material of the engine's pre-HUD quad: the window's picture, anti-aliased at the FXAA
// level as the engine's is, with the bloom of "Upsampled Buffer" added while the CRT is simulated,
// darkened with the menu backdrop and faded by the engine's scene fade ("FadeOut"). Each level is
// an effect of its own, released by the shader name it was loaded under.
class HalcyraPreHUDPassMaterial : public NPreHUDPassMaterial
{
public:
	explicit HalcyraPreHUDPassMaterial(int fxaaLevel);

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;
};
