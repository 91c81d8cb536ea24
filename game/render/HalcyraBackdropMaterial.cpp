/*
 * Draws the menu backdrop's effect in a single colour, taken from the material's public field and
 * passed on through SetParam.
 */
#include "HalcyraBackdropMaterial.h"

#include "MaterialEffect.h"
#include "NShaderParamMapping.h"

namespace
{
const NHashedString& ShaderName()
{
	static const NHashedString name("Backdrop Shader");
	return name;
}
} // namespace

HalcyraBackdropMaterial::HalcyraBackdropMaterial()
{
	UseEffect(*this, "backdrop.fxo", ShaderName(), NHashedString("BackdropTech"));
}

HalcyraBackdropMaterial::~HalcyraBackdropMaterial()
{
	ReleaseEffect(*this, ShaderName());
}

bool HalcyraBackdropMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass,
                                       NShaderParamInformant* source)
{
	static const NHashedString colour("BackdropColor");
	if (mapping->name != colour)
		return NMaterial::SetParam(mapping, pass, source);
	// The field is read at each request, so a new colour needs no reload and shows the next time
	// the effect asks.
	mapping->SetVectorValue(backdropColor);
	return true;
}
