#pragma once

#include "NMaterial.h"

// The material of the world meshes: tiles from the atlas "Texture_WorldTiles", the mask colour
// (magenta) left out. Placement and the stereo settings come from the mesh's informants.
class WorldMaterial : public NMaterial
{
public:
	WorldMaterial();
	~WorldMaterial() override;
	WorldMaterial(const WorldMaterial&) = delete;
	WorldMaterial& operator=(const WorldMaterial&) = delete;

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;
};
