#pragma once

#include "NMaterial.h"
#include "NVec3.h"

// Stands in for the materials of the feature quads (static, wipe, tuner) until those features
// exist: it keeps where its quad sits in the 256 x 224 frame and has no technique, so its quad
// draws nothing.
class FeatureQuadMaterial : public NMaterial
{
public:
	FeatureQuadMaterial() = default;
	FeatureQuadMaterial(NHashedString texture, const NVec3& position, const NVec3& size);

	NHashedString textureName;
	// Frame pixels from the top-left corner.
	NVec3 position;
	NVec3 size;
};
