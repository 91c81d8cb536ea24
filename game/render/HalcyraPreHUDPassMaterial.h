#pragma once

#include "NPreHUDPassMaterial.h"

// The game's material of the engine's pre-HUD quad; the engine's until the bloom joins it.
class HalcyraPreHUDPassMaterial : public NPreHUDPassMaterial
{
public:
	explicit HalcyraPreHUDPassMaterial(int fxaaLevel);
};
