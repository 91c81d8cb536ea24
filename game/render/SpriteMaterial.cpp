/*
 * Holds the sprites.fxo effect for the material's lifetime and answers the mask colour, passing
 * other parameters to NMaterial.
 */
#include "SpriteMaterial.h"

#include "MaterialEffect.h"
#include "NShaderParamMapping.h"
#include "NVec4.h"

namespace
{
// Loading and releasing share this one name, so the effect is released under the name it was
// loaded with.
const NHashedString& ShaderName()
{
	static const NHashedString name("Sprites Shader");
	return name;
}
} // namespace

SpriteMaterial::SpriteMaterial()
{
	UseEffect(*this, "sprites.fxo", ShaderName(), NHashedString("SpriteTech"));
}

SpriteMaterial::~SpriteMaterial()
{
	ReleaseEffect(*this, ShaderName());
}

bool SpriteMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	static const NHashedString mask("MaskColor");
	if (mapping->name != mask)
		return NMaterial::SetParam(mapping, pass, source);
	mapping->SetVectorValue(NVec4(1.0f, 0.0f, 1.0f, 1.0f));
	return true;
}
