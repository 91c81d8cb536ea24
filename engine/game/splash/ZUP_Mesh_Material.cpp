/*
 * Supplies the 3D logo's effect and grid texture, answering only the texture parameter itself.
 * Matrices, camera position and fade colour pass through the base material to the splash set as
 * its deferred informant.
 */
#include "ZUP_Mesh_Material.h"

#include "MaterialEffect.h"
#include "NShaderParamMapping.h"
#include "SplashTexture.h"

namespace
{
const NHashedString& ShaderName()
{
	static const NHashedString name("__Default_ZUP_Mesh Shader");
	return name;
}

const NHashedString& TextureName()
{
	static const NHashedString name("__Default_ZUP_Mesh Texture");
	return name;
}
} // namespace

ZUP_Mesh_Material::ZUP_Mesh_Material()
{
	UseEffect(*this, "__ZELM_ZUP_Mesh.fxo", ShaderName(), NHashedString("ZUPMeshTech"));
	// The result is not kept, since no size is needed here; on failure the call itself has already
	// cleared the techniques set up before it.
	UseSplashTexture(*this, "zup_grid.dds", TextureName());
}

ZUP_Mesh_Material::~ZUP_Mesh_Material()
{
	ReleaseEffect(*this, ShaderName());
	ReleaseSplashTexture(TextureName());
}

bool ZUP_Mesh_Material::SetParam(NShaderParamMapping* mapping, NHashedString pass,
                                 NShaderParamInformant* source)
{
	static const NHashedString meshTexture("ZUPMeshTexture");
	if (mapping->name != meshTexture)
		return NMaterial::SetParam(mapping, pass, source);
	mapping->SetStringValue(TextureName());
	return true;
}
