/*
 * Passes the full map's effect and indicator sheet to the base's Load at construction.
 */
#include "FullMapMaterial.h"

FullMapMaterial::FullMapMaterial(NHashedString texture, const NVec3& position, const NVec3& size)
    : MapQuadMaterial(texture, position, size)
{
	Load("fullmap.fxo", "FullMap Shader", "FullMapTech", {{"minimapflashback.bmp", "FullMap Texture (Indicator)"}});
}
