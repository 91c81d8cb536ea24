/*
 * Binds the wipe effect for the material's lifetime, releasing it under the same shader name, and
 * supplies the offset field when the shader asks for it.
 */
#include "WipeMaterial.h"

#include "MaterialEffect.h"
#include "NShaderParamMapping.h"

namespace
{
const NHashedString& ShaderName()
{
	static const NHashedString name("Wipe Shader");
	return name;
}
} // namespace

WipeMaterial::WipeMaterial()
{
	UseEffect(*this, "wipe.fxo", ShaderName(), NHashedString("WipeTech"));
}

WipeMaterial::~WipeMaterial()
{
	ReleaseEffect(*this, ShaderName());
}

bool WipeMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	static const NHashedString Offset("Offset");
	// Parameters other than Offset are left to the base material.
	if (mapping->name != Offset)
		return NMaterial::SetParam(mapping, pass, source);
	mapping->SetVectorValue(offset);
	return true;
}
