#pragma once

#include "NMesh.h"

// The quad every sprite instances: a unit square centred on the origin, texture coordinates (0, 0)
// at (-0.5, -0.5) to (1, 1) at (0.5, 0.5). Each instance scales, places and crops it through its
// own parameters; the template answers none.
class HalcyraSprite : public NMesh
{
public:
	HalcyraSprite();
	~HalcyraSprite() override;
	HalcyraSprite(const HalcyraSprite&) = delete;
	HalcyraSprite& operator=(const HalcyraSprite&) = delete;
};
