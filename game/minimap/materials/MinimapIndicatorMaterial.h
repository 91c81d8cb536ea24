#pragma once

#include "MinimapMaterial.h"

// The marker over the minimap's middle: four frames a cycle on the game's interpolated time, so it
// stops while the game is paused, in the second row while the player's room holds gems left.
class MinimapIndicatorMaterial : public MinimapMaterial
{
public:
	using MinimapMaterial::MinimapMaterial;

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;
};
