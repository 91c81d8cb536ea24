/*
 * Stores the quad's texture name and placement without loading an effect.
 */
#include "FeatureQuadMaterial.h"

FeatureQuadMaterial::FeatureQuadMaterial(NHashedString texture, const NVec3& where, const NVec3& extent)
    : textureName(texture), position(where), size(extent)
{
}
