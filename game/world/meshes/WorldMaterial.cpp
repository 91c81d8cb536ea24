/*
 * Ties the world shader to the tile atlas: SetParam supplies the mask colour and texture name
 * itself and leaves other parameters to NMaterial.
 */
#include "WorldMaterial.h"

#include <string>

#include "MaterialEffect.h"
#include "NLogger.h"
#include "NShaderParamMapping.h"
#include "NTexMgr.h"
#include "NVec4.h"
#include "TileAtlas.h"

namespace
{
const NHashedString& ShaderName()
{
	// One name for constructor and destructor, so the effect is released under the name it was
	// taken with.
	static const NHashedString name("World Shader");
	return name;
}
} // namespace

WorldMaterial::WorldMaterial()
{
	UseEffect(*this, "world.fxo", ShaderName(), NHashedString("WorldTech"));
}

WorldMaterial::~WorldMaterial()
{
	ReleaseEffect(*this, ShaderName());
}

bool WorldMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	static const NHashedString mask("MaskColor");
	// The texture is passed by name, so no pointer is kept to one that TileAtlas::Build unloads.
	static const NHashedString diffuse("DiffuseMap");
	if (mapping->name == mask)
		mapping->SetVectorValue(NVec4(1.0f, 0.0f, 1.0f, 1.0f));
	else if (mapping->name == diffuse)
		mapping->SetStringValue(NHashedString(TileAtlas::TEXTURE_NAME));
	else
		return NMaterial::SetParam(mapping, pass, source);
	return true;
}

bool WorldMaterial::AtlasLoaded()
{
	// Shared by all callers and never reset, so the message appears once per run.
	static bool told = false;
	if (NTexMgr::GetInstance()->get(NHashedString(TileAtlas::TEXTURE_NAME)))
		return true;
	if (!told)
		NLogger::Log((std::string("The tile atlas \"") + TileAtlas::TEXTURE_NAME +
		              "\" is not loaded; the world is left out of the picture")
		                 .c_str());
	told = true;
	return false;
}
