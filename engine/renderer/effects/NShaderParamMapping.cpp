/*
 * Forwards each typed write to the NRenderer singleton together with a handle found once, at
 * construction. No value is kept here, so a write cannot be read back from the mapping.
 */
#include "NShaderParamMapping.h"

#include "NRenderer.h"

NShaderParamMapping::NShaderParamMapping(const char* uniform, void* pass, EShaderParamType paramType,
                                         int elementCount)
    : name(uniform), type(paramType), count(elementCount)
{
	// The lookup gets the uniform's original spelling, not the interned name. The handle can be
	// null, which MapUniforms checks before attaching a sampler, and the mapping does not delete
	// it.
	handle = NRenderer::GetInstance()->getShaderParamHandle(pass, uniform);
}

void NShaderParamMapping::SetBoolValue(bool value)
{
	NRenderer::GetInstance()->setShaderBool(handle, value);
}

// The array setters narrow n to int, so it must not exceed INT_MAX.
void NShaderParamMapping::SetBoolArrayValue(const bool* values, unsigned int n)
{
	NRenderer::GetInstance()->setShaderBoolArray(handle, values, static_cast<int>(n));
}

void NShaderParamMapping::SetIntValue(int value)
{
	NRenderer::GetInstance()->setShaderInt(handle, value);
}

void NShaderParamMapping::SetIntArrayValue(const int* values, unsigned int n)
{
	NRenderer::GetInstance()->setShaderIntArray(handle, values, static_cast<int>(n));
}

void NShaderParamMapping::SetFloatValue(float value)
{
	NRenderer::GetInstance()->setShaderFloat(handle, value);
}

void NShaderParamMapping::SetFloatArrayValue(const float* values, unsigned int n)
{
	NRenderer::GetInstance()->setShaderFloatArray(handle, values, static_cast<int>(n));
}

void NShaderParamMapping::SetVectorValue(const NVec4& value)
{
	NRenderer::GetInstance()->setShaderVector(handle, value);
}

void NShaderParamMapping::SetVectorArrayValue(const NVec4* values, unsigned int n)
{
	NRenderer::GetInstance()->setShaderVectorArray(handle, values, static_cast<int>(n));
}

void NShaderParamMapping::SetMatrixValue(const NMat4& value)
{
	NRenderer::GetInstance()->setShaderMatrix(handle, value);
}

void NShaderParamMapping::SetMatrixArrayValue(const NMat4* values, unsigned int n)
{
	NRenderer::GetInstance()->setShaderMatrixArray(handle, values, static_cast<int>(n));
}

void NShaderParamMapping::SetStringValue(NHashedString texture)
{
	NRenderer::GetInstance()->setShaderTexture(handle, texture);
}

// Passes the declared type along with the handle; it is ESPT_NONE when the state file's type name
// was not recognised.
void NShaderParamMapping::Clear()
{
	NRenderer::GetInstance()->clearShaderParam(handle, type);
}

// The copy shares the handle pointer without a new lookup, so it writes to the same uniform. The
// caller owns it.
NShaderParamMapping* NShaderParamMapping::Clone()
{
	return new NShaderParamMapping(*this);
}
