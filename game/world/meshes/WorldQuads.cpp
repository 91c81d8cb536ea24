/*
 * Computes the vertex values of one tile quad at a time. Each writer copies a whole quad to where
 * the caller's pointer stands, so callers advance the pointers and size the arrays; StereoDepth
 * yields the value for WriteDepth, and Describe presents the filled arrays as streams.
 */
#include "WorldQuads.h"

#include <cstring>

#include "AnaglyphComponent.h"
#include "HalcyraWorld.h"

void WorldQuads::WritePositions(float* positions, float x, float y, float z)
{
	const float corners[POSITION_FLOATS] = {x, y, z, x + TILE, y, z, x, y + TILE, z, x + TILE, y + TILE, z};
	memcpy(positions, corners, sizeof corners);
}

void WorldQuads::WriteTexCoords(float* texCoords, float uScale, float vScale, float uOrigin, float vOrigin,
                                int column, int row)
{
	// With uScale 1/512 and uOrigin 0.25, column 2 spans pixels 16 to 24, so left is 0.28125 and
	// right 0.296875.
	const float left = TILE * (float)column * uScale + uOrigin;
	const float right = (TILE * (float)column + TILE) * uScale + uOrigin;
	const float top = TILE * (float)row * vScale + vOrigin;
	const float bottom = (TILE * (float)row + TILE) * vScale + vOrigin;
	const float corners[TEXCOORD_FLOATS] = {left, top, right, top, left, bottom, right, bottom};
	memcpy(texCoords, corners, sizeof corners);
}

void WorldQuads::WriteDepth(float* depths, float depth)
{
	for (int i = 0; i < VERTICES; ++i)
		depths[i] = depth;
}

void WorldQuads::Describe(NVertStr (&streams)[STREAMS], float* positions, float* texCoords, float* depths,
                          bool dynamic)
{
	// The streams keep these pointers, not copies, so the arrays must outlive their use.
	float* const data[STREAMS] = {positions, texCoords, depths};
	const int sizes[STREAMS] = {3 * (int)sizeof(float), 2 * (int)sizeof(float), (int)sizeof(float)};
	const StreamUsage usages[STREAMS] = {SU_POSITION, SU_TEXCOORD0, SU_TEXCOORD1};
	for (int i = 0; i < STREAMS; ++i)
	{
		streams[i].data = data[i];
		streams[i].elementSize = sizes[i];
		streams[i].usage = usages[i];
		streams[i].dynamic = dynamic;
	}
}

float WorldQuads::StereoDepth(const HalcyraWorld& world, const PerPaletteDatum& sheet, int type,
                              const HalcyraTile& forcedTile, bool foreground, bool overworld, bool dynamic)
{
	float depth = world.GetAnaglyphDepthForTile((HalcyraTileType)type, foreground, overworld, dynamic);
	// A forced depth replaces the one chosen by type; the bias comes after, so it shifts both
	// alike.
	world.TryAnaglyphForceHack(depth, sheet.forcedDepths, forcedTile);
	return depth + AnaglyphComponent::DepthBias;
}
