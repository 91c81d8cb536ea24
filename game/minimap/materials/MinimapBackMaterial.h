#pragma once

#include "MinimapMaterial.h"

// The minimap's frame picture, placed as the quad's fields say.
class MinimapBackMaterial : public MinimapMaterial
{
public:
	using MinimapMaterial::MinimapMaterial;
};
