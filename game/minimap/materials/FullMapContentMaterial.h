#pragma once

#include "FullMapMaterial.h"
#include "PlacedEachFrame.h"

// The full map's window of 132 x 108 texels onto "MINIMAP_TEXTURE", with the current minimap's
// block of cells in its middle; placed at (62, 36) every engine frame.
class FullMapContentMaterial : public PlacedEachFrame<FullMapMaterial>
{
public:
	FullMapContentMaterial(NHashedString texture, const NVec3& position, const NVec3& size);

	// "uvMat": the window; the rest as every full-map quad.
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;
};
