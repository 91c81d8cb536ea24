#pragma once

#include "FrameSourceMaterial.h"

// The flat picture's material, shown instead of the CRT television: "Clean Frame" over the whole window.
class NoCRTMaterial : public FrameSourceMaterial
{
public:
	NoCRTMaterial();
};
