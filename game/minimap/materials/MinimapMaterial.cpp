/*
 * Each minimap material takes its own use of both pictures, even one it does not draw itself.
 */
#include "MinimapMaterial.h"

MinimapMaterial::MinimapMaterial(NHashedString texture, const NVec3& position, const NVec3& size)
    : MapQuadMaterial(texture, position, size)
{
	Load("minimap.fxo", "Minimap Shader", "MinimapTech",
	     {{"minimapback.bmp", "Minimap Texture (Back)"}, {"minimapflashback.bmp", "Minimap Texture (Indicator)"}});
}
