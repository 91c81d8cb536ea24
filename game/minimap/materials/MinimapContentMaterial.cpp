/*
 * Moves a texture window with the player: SetParam answers "uvMat" with Window for the player's
 * room and hands every other name to the base. Without a room, the window rests on the texture's
 * first 32 x 24 texels.
 */
#include "MinimapContentMaterial.h"

#include "MinimapCell.h"
#include "NShaderParamMapping.h"

namespace
{
// The window's middle in cells from its first texel, the nearest float to 8/3.
constexpr float HALF_WIDTH_IN_CELLS = 2.6666667f;
constexpr float HALF_HEIGHT_IN_CELLS = 2.0f;
constexpr float TEXEL = 1.0f / 256.0f;
} // namespace

// The position passed in lasts only until the first engine tick, which replaces it with the spot
// given here, z included.
MinimapContentMaterial::MinimapContentMaterial(NHashedString texture, const NVec3& position, const NVec3& size)
    : PlacedEachFrame(texture, position, size, NVec3(204.0f, 180.0f, 0.0f))
{
}

bool MinimapContentMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	static const NHashedString UV("uvMat");
	if (mapping->name != UV)
		return MinimapMaterial::SetParam(mapping, pass, source);
	double x = 0.0;
	double y = 0.0;
	const bool onMap = PlayerOnMap::Find().Room(true, x, y);
	mapping->SetMatrixValue(onMap ? Window(x, y) : CreateScaleMatrix(NVec3(0.125f, 0.09375f, 1.0f)));
	return true;
}

NMat4 MinimapContentMaterial::Window(double x, double y)
{
	const float pitch = (float)MinimapCell::PITCH;
	// The added 1 skips a border cell. For room (3, 2) and a pitch of 6 the first texel is (11, 9)
	// and the middle (27, 21).
	const NVec3 offset(((float)x + 0.5f - HALF_WIDTH_IN_CELLS + 1.0f) * pitch * TEXEL,
	                   ((float)y + 0.5f - HALF_HEIGHT_IN_CELLS + 1.0f) * pitch * TEXEL, 0.0f);
	return CreateScaleMatrix(NVec3(0.125f, 0.09375f, 1.0f)) * CreateTranslationMatrix(offset);
}
