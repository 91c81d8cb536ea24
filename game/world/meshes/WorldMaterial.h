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

	// Whether the atlas the meshes sample is in the texture cache. Without it the renderer would
	// leave whatever texture was bound last on the sampler, so the meshes draw nothing instead; the
	// first miss is logged.
	static bool AtlasLoaded();
};
