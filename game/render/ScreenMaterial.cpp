#include "ScreenMaterial.h"

#include "CompositeFrameName.h"
#include "MaterialEffect.h"
#include "NShaderParamMapping.h"

namespace
{
const NHashedString& ShaderName()
{
	static const NHashedString name("Screen Shader");
	return name;
}
} // namespace

ScreenMaterial::ScreenMaterial()
{
	UseEffect(*this, "screen.fxo", ShaderName(), NHashedString("Screen"));
}

ScreenMaterial::~ScreenMaterial()
{
	ReleaseEffect(*this, ShaderName());
}

// The frame written in this same frame: the composite pass runs before the default pass.
bool ScreenMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	static const NHashedString frame("compFrameMap");
	if (mapping->name != frame)
		return CRTBaseMaterial::SetParam(mapping, pass, source);
	mapping->SetStringValue(CompositeFrameName(compositeFrameIndex));
	return true;
}
