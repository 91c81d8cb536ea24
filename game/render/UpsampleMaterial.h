#pragma once

#include "BloomMaterial.h"

// "Upsample Pass": "Downsampled Buffer" back up into "Upsampled Buffer" at window size, spread by
// the preference Video/BloomUp; the pre-HUD pass adds it onto the picture.
class UpsampleMaterial : public BloomMaterial
{
public:
	UpsampleMaterial();
};
