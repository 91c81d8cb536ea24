/*
 * Loads the anaglyph effect for the material's life and names the right eye's frame as its second
 * picture. Parameters other than that texture go to the base material.
 */
#include "AnaglyphMaterial.h"

#include "MaterialEffect.h"
#include "NShaderParamMapping.h"

namespace
{
const NHashedString& ShaderName()
{
	static const NHashedString name("Anaglyph Shader");
	return name;
}
} // namespace

AnaglyphMaterial::AnaglyphMaterial()
{
	UseEffect(*this, "anaglyph.fxo", ShaderName(), NHashedString("Anaglyph"));
}

AnaglyphMaterial::~AnaglyphMaterial()
{
	ReleaseEffect(*this, ShaderName());
}

bool AnaglyphMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	static const NHashedString frameMap("anaglyphFrameMap");
	static const NHashedString rightEye("Cln3D Frame");
	// Only the right eye is answered here; the left eye's texture is left to NMaterial.
	if (mapping->name != frameMap)
		return NMaterial::SetParam(mapping, pass, source);
	mapping->SetStringValue(rightEye);
	return true;
}
