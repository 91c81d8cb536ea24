#pragma once

#include "EShaderParamType.h"
#include "NHashedString.h"

class NGLObjectShaderParamHandle;
class NMat4;
class NVec4;

// One uniform of one technique pass that an informant may set. The typed setters
// write to the program in use; type and count are kept for the informants.
class NShaderParamMapping
{
public:
	// Looks the uniform up in the pass (an NGLObjectTechniquePass); the name is
	// interned ignoring case, as informants compare it.
	NShaderParamMapping(const char* uniform, void* pass, EShaderParamType type, int count);
	virtual ~NShaderParamMapping() = default;

	virtual void SetBoolValue(bool value);
	virtual void SetBoolArrayValue(const bool* values, unsigned int n);
	virtual void SetIntValue(int value);
	virtual void SetIntArrayValue(const int* values, unsigned int n);
	virtual void SetFloatValue(float value);
	virtual void SetFloatArrayValue(const float* values, unsigned int n);
	virtual void SetVectorValue(const NVec4& value);
	virtual void SetVectorArrayValue(const NVec4* values, unsigned int n);
	virtual void SetMatrixValue(const NMat4& value);
	virtual void SetMatrixArrayValue(const NMat4* values, unsigned int n);
	// Binds the cached texture of that name to the uniform's sampler.
	virtual void SetStringValue(NHashedString texture);
	virtual void Clear();
	virtual NShaderParamMapping* Clone();

	NGLObjectShaderParamHandle* handle = nullptr;
	NHashedString name;
	EShaderParamType type = ESPT_NONE;
	int count = 0;

protected:
	NShaderParamMapping(const NShaderParamMapping&) = default;
	NShaderParamMapping& operator=(const NShaderParamMapping&) = default;
};
