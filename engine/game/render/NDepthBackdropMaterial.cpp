/*
 * Takes the backdrop effect in the constructor and releases it in the destructor, and answers the
 * effect's colour itself while other parameters go to the base material.
 */
#include "NDepthBackdropMaterial.h"

#include "MaterialEffect.h"
#include "NShaderParamMapping.h"
#include "NVec4.h"

namespace
{
// Taking and releasing the effect must use the same name, so both read it here.
const NHashedString& ShaderName()
{
	static const NHashedString name("__Depth_Backdrop Shader");
	return name;
}
} // namespace

NDepthBackdropMaterial::NDepthBackdropMaterial()
{
	UseEffect(*this, "__ZELM_Depth_Backdrop.fxo", ShaderName(), NHashedString("BackdropTech"));
}

NDepthBackdropMaterial::~NDepthBackdropMaterial()
{
	ReleaseEffect(*this, ShaderName());
}

bool NDepthBackdropMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass,
                                      NShaderParamInformant* source)
{
	static const NHashedString colour("BackdropColor");
	if (mapping->name != colour)
		return NMaterial::SetParam(mapping, pass, source);
	mapping->SetVectorValue(NVec4(0.5f, 0.5f, 0.5f, 0.5f));
	return true;
}
