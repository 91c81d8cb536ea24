#pragma once

#include "FullMapMaterial.h"

// The marker on the full map's cell of the player's room, placed from the minimap's layout each
// time it is drawn; it animates on the engine's running time, also while the game is paused.
class FullMapIndicatorMaterial : public FullMapMaterial
{
public:
	using FullMapMaterial::FullMapMaterial;

	// "wvpMat" on the player's cell (the identity without a player on the map), "uvMat" the frame;
	// the rest as every full-map quad.
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	// Where the marker of room (x, y), counted from the origin, sits for a block of that size.
	static NVec3 MarkerPosition(double x, double y, int viewWidth, int viewHeight);
};
