#pragma once

#include "BloomMaterial.h"

// "Downsample Pass": the window's picture (the engine's pre-HUD texture) into "Downsampled
// Buffer", a sixteenth of the window each way, spread by the preference Video/BloomDown.
class DownsampleMaterial : public BloomMaterial
{
public:
	DownsampleMaterial();
};
