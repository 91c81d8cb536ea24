#pragma once

#include "FrameSourceMaterial.h"

// The NTSC pass's material: the console's signal made from "Clean Frame"; its effect copies the frame for now.
class NTSCMaterial : public FrameSourceMaterial
{
public:
	NTSCMaterial();
};
