#pragma once

#include "MapQuadMaterial.h"

// The minimap's quads in the top-right corner of the frame, drawn with "minimap.fxo"; it loads the
// frame picture and the indicator's sheet for them.
class MinimapMaterial : public MapQuadMaterial
{
public:
	MinimapMaterial(NHashedString texture, const NVec3& position, const NVec3& size);
};
