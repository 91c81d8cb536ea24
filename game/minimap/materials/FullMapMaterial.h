#pragma once

#include "MapQuadMaterial.h"

// The full map's quads in the middle of the frame, drawn with "fullmap.fxo"; it loads the
// indicator's sheet for its marker.
class FullMapMaterial : public MapQuadMaterial
{
public:
	FullMapMaterial(NHashedString texture, const NVec3& position, const NVec3& size);
};
