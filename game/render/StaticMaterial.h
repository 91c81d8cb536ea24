#pragma once

#include "FeatureQuadMaterial.h"

// The static quad's material: the TV static shown on the title screen, which cycles through one of
// the attract images. Until the picture is drawn it only keeps when the animation began and
// which image it shows.
class StaticMaterial : public FeatureQuadMaterial
{
public:
	static constexpr int ATTRACT_IMAGES = 7;

	// Restarts the animation now, on an attract image picked with rand().
	void Initialize();

	// Engine time at the last restart; -1 before the first.
	float startTime = -1.0f;
	int attractImage = 0;
};
