#pragma once

#include <cstdint>

#include "AnaglyphForcedDepth.h"
#include "AnimatedTile.h"
#include "CustomTile.h"
#include "NUtilVector.h"

// The data of one tile sheet of the loaded map: its place in the tile atlas, the collision type of
// each sheet cell, and its animated tiles, custom tiles and forced stereo depths.
struct PerPaletteDatum
{
	// A sheet pixel (px, py) lies at (px * uScale + uOrigin, py * vScale + vOrigin) in the atlas.
	float uOrigin = 0.0f;
	float vOrigin = 0.0f;
	float uScale = 0.0f;
	float vScale = 0.0f;
	// Rows per sheet column, and columns: the type of cell (c, r) is byte c * stride + r.
	int32_t collisionStride = 0;
	int32_t collisionColumns = 0;
	// Owned by the datum and copied with it.
	NUtilVector<uint8_t> collision;
	NUtilVector<AnimatedTile> animatedTiles;
	NUtilVector<CustomTile> customTiles;
	NUtilVector<AnaglyphForcedDepth> forcedDepths;

	// A sheet left out of the atlas has scale 0: nothing of it is drawn.
	bool InAtlas() const { return uScale > 0.0f && vScale > 0.0f; }

	// The HalcyraTileType of a sheet cell, 0 for a cell outside the grid.
	int CellType(int32_t column, int32_t row) const
	{
		if (column < 0 || row < 0 || column >= collisionColumns || row >= collisionStride)
			return 0;
		const int64_t index = (int64_t)column * collisionStride + row;
		return index < collision.count ? collision[(unsigned int)index] : 0;
	}
};
