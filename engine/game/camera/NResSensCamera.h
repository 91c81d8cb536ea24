#pragma once

#include "NCamera.h"
#include "NResolutionSensitive.h"

// A camera whose aspect follows the logical screen.
class NResSensCamera : public NCamera, public NResolutionSensitive
{
public:
	using NCamera::NCamera;

	void ResolutionChanged(int width, int height) override;
};
