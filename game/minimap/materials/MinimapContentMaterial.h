#pragma once

#include "MinimapMaterial.h"
#include "PlacedEachFrame.h"

// The minimap's window of 32 x 24 texels onto "MINIMAP_TEXTURE", its middle on the cell of the
// player's room; placed at (204, 180) every engine frame.
class MinimapContentMaterial : public PlacedEachFrame<MinimapMaterial>
{
public:
	MinimapContentMaterial(NHashedString texture, const NVec3& position, const NVec3& size);

	// "uvMat": the window; the rest as every minimap quad.
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	// The window for the player's room, counted from the minimap's origin: its first texel is
	// 6 x - 7, 6 y - 3.
	static NMat4 Window(double x, double y);
};
