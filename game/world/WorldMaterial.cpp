/*
 * Binds the world effect for the material's lifetime and answers two shader parameters by name,
 * leaving the others to the base material.
 */
#include "WorldMaterial.h"

#include "MaterialEffect.h"
#include "NShaderParamMapping.h"
#include "NVec4.h"
#include "TileAtlas.h"

namespace
{
const NHashedString& ShaderName()
{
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
	// Must name the same shader the constructor bound, hence the shared ShaderName.
	ReleaseEffect(*this, ShaderName());
}

bool WorldMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	// Static, so the names are built once rather than at each request.
	static const NHashedString mask("MaskColor");
	static const NHashedString diffuse("DiffuseMap");
	if (mapping->name == mask)
		mapping->SetVectorValue(NVec4(1.0f, 0.0f, 1.0f, 1.0f));
	else if (mapping->name == diffuse)
		mapping->SetStringValue(NHashedString(TileAtlas::TEXTURE_NAME));
	else
		return NMaterial::SetParam(mapping, pass, source);
	return true;
}
