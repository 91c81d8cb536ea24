/*
 * Ties one named uniform of a technique pass to typed setters. The constructor looks the handle up
 * once, and each setter passes it on to NRendererShaders. Those calls write to the program in use,
 * so the pass the handle came from must be current when a value is set.
 */
#include "NShaderParamMapping.h"

#include "NRenderer.h"
#include "NRendererShaders.h"

NShaderParamMapping::NShaderParamMapping(const char* uniform, void* pass, EShaderParamType paramType,
                                         int elementCount)
    : name(uniform), type(paramType), count(elementCount)
{
	// Null when the pass has no such uniform; the setters then do nothing, so callers need not
	// check.
	handle = NRendererShaders::getShaderParamHandle(pass, uniform);
}

void NShaderParamMapping::SetBoolValue(bool value)
{
	NRendererShaders::setShaderBool(handle, value);
}

void NShaderParamMapping::SetBoolArrayValue(const bool* values, unsigned int n)
{
	// The length is the caller's n; the stored count is not consulted here.
	NRendererShaders::setShaderBoolArray(handle, values, static_cast<int>(n));
}

void NShaderParamMapping::SetIntValue(int value)
{
	NRendererShaders::setShaderInt(handle, value);
}

void NShaderParamMapping::SetIntArrayValue(const int* values, unsigned int n)
{
	NRendererShaders::setShaderIntArray(handle, values, static_cast<int>(n));
}

void NShaderParamMapping::SetFloatValue(float value)
{
	NRendererShaders::setShaderFloat(handle, value);
}

void NShaderParamMapping::SetFloatArrayValue(const float* values, unsigned int n)
{
	NRendererShaders::setShaderFloatArray(handle, values, static_cast<int>(n));
}

void NShaderParamMapping::SetVectorValue(const NVec4& value)
{
	NRendererShaders::setShaderVector(handle, value);
}

void NShaderParamMapping::SetVectorArrayValue(const NVec4* values, unsigned int n)
{
	NRendererShaders::setShaderVectorArray(handle, values, static_cast<int>(n));
}

void NShaderParamMapping::SetMatrixValue(const NMat4& value)
{
	NRendererShaders::setShaderMatrix(handle, value);
}

void NShaderParamMapping::SetMatrixArrayValue(const NMat4* values, unsigned int n)
{
	NRendererShaders::setShaderMatrixArray(handle, values, static_cast<int>(n));
}

void NShaderParamMapping::SetStringValue(NHashedString texture)
{
	// The string is a texture name, not text for the shader. Binding it needs the renderer, unlike
	// the other setters.
	NRendererShaders::setShaderTexture(NRenderer::GetInstance(), handle, texture);
}

void NShaderParamMapping::Clear()
{
	// The call has an empty body, so the uniform keeps its last value.
	NRendererShaders::clearShaderParam(handle, type);
}

NShaderParamMapping* NShaderParamMapping::Clone()
{
	// Copies the mapping without a new lookup; the caller owns the result.
	return new NShaderParamMapping(*this);
}
