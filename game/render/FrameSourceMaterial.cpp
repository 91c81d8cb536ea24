/*
 * Ties one effect texture parameter to one named frame, both fixed at construction. SetParam
 * answers that parameter and hands the others to NMaterial.
 */
#include "FrameSourceMaterial.h"

#include "MaterialEffect.h"
#include "NShaderParamMapping.h"

FrameSourceMaterial::FrameSourceMaterial(const char* effectFile, NHashedString shader, NHashedString technique,
                                         NHashedString textureParameter, NHashedString frameName)
    : shaderName(shader), parameter(textureParameter), frame(frameName)
{
	UseEffect(*this, effectFile, shaderName, technique);
}

FrameSourceMaterial::~FrameSourceMaterial()
{
	// The release must use the name the effect was loaded under, which the const member
	// guarantees.
	ReleaseEffect(*this, shaderName);
}

bool FrameSourceMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	if (mapping->name != parameter)
		return NMaterial::SetParam(mapping, pass, source);
	mapping->SetStringValue(frame);
	return true;
}
