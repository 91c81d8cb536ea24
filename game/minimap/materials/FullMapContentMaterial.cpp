/*
 * Supplies the texture matrix of the full map's quad, a scale to the window's size and a shift
 * that centres the minimap's block of cells. Other parameters go on to FullMapMaterial.
 */
#include "FullMapContentMaterial.h"

#include "MinimapCell.h"
#include "MinimapComponent.h"
#include "NShaderParamMapping.h"

namespace
{
constexpr float WIDTH = 132.0f;
constexpr float HEIGHT = 108.0f;
constexpr float TEXEL = 1.0f / 256.0f;
} // namespace

FullMapContentMaterial::FullMapContentMaterial(NHashedString texture, const NVec3& position, const NVec3& size)
    : PlacedEachFrame(texture, position, size, NVec3(62.0f, 36.0f, 0.0f))
{
}

bool FullMapContentMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	static const NHashedString UV("uvMat");
	if (mapping->name != UV)
		return FullMapMaterial::SetParam(mapping, pass, source);
	const PlayerOnMap player = PlayerOnMap::Find();
	NVec3 offset;
	if (player.Complete())
	{
		const MinimapComponent& minimap = *player.minimap;
		const float pitch = (float)MinimapCell::PITCH;
		// The window starts half the spare width before the block. A block 100 texels wide leaves
		// 32 spare, so it starts 16 texels to the left; one wider than 132 is cut equally on both
		// sides.
		offset.x = (pitch * (float)minimap.viewX - (WIDTH - pitch * (float)minimap.viewWidth) * 0.5f) * TEXEL;
		offset.y = (pitch * (float)minimap.viewY - (HEIGHT - pitch * (float)minimap.viewHeight) * 0.5f) * TEXEL;
	}
	mapping->SetMatrixValue(CreateScaleMatrix(NVec3(WIDTH * TEXEL, HEIGHT * TEXEL, 1.0f)) *
	                        CreateTranslationMatrix(offset));
	return true;
}
