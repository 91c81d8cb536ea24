#pragma once

#include "EShaderParamType.h"
#include "NHashedString.h"

class NGLObjectShaderParamHandle;
class NMat4;
class NRenderer;
class NShader;
class NVec4;

// The renderer's effect operations: selecting the effect, technique and pass to
// draw with, reflecting an effect's uniforms into parameter sets, and writing
// uniform values to the program in use. Main thread, with the context current.
class NRendererShaders
{
public:
	// Selection: each level resets the levels below it.
	static void setShader(NRenderer* renderer, NShader* shader);
	static void setTechnique(NRenderer* renderer, const void* technique);
	static void beginTechnique(NRenderer* renderer);
	static void endTechnique(NRenderer* renderer);
	// Makes pass index current: its program in use and its render states applied.
	static void beginPass(NRenderer* renderer, unsigned int index);
	static void endPass(NRenderer* renderer);

	// The first technique of the effect whose name matches ignoring case; null when none.
	static void* getShaderTechniqueHandle(NShader* shader, const char* technique);
	static void getShaderParamInfo(NShader*, NHashedString, void*&, const char*, unsigned int) {}
	// Creates the effect's techniques and, per pass, its uniform handles and parameter sets.
	static void getShaderInfo(NRenderer* renderer, NShader* shader, NHashedString name, void*& handle);
	// The pass's handle of the uniform (an array uniform also answers to its bare name); null when none.
	static NGLObjectShaderParamHandle* getShaderParamHandle(void* pass, const char* uniform);

	// Uniform setters for the program in use; a null handle sets nothing.
	static void setShaderInt(NGLObjectShaderParamHandle* handle, int value);
	static void setShaderIntArray(NGLObjectShaderParamHandle* handle, const int* values, int n);
	static void setShaderFloat(NGLObjectShaderParamHandle* handle, float value);
	static void setShaderFloatArray(NGLObjectShaderParamHandle* handle, const float* values, int n);
	static void setShaderVector(NGLObjectShaderParamHandle* handle, const NVec4& value);
	static void setShaderVectorArray(NGLObjectShaderParamHandle* handle, const NVec4* values, int n);
	static void setShaderMatrix(NGLObjectShaderParamHandle* handle, const NMat4& value);
	static void setShaderMatrixArray(NGLObjectShaderParamHandle* handle, const NMat4* values, int n);
	static void setShaderBool(NGLObjectShaderParamHandle* handle, bool value);
	static void setShaderBoolArray(NGLObjectShaderParamHandle* handle, const bool* values, int n);
	static void clearShaderParam(NGLObjectShaderParamHandle*, EShaderParamType) {}
	// Binds the cached texture to the uniform's sampler unit; an uncached name, a
	// null name or a uniform without a sampler changes nothing.
	static void setShaderTexture(NRenderer* renderer, NGLObjectShaderParamHandle* handle,
	                             NHashedString texture);

	static void ShaderOnLostDevice(void*) {}
	static void ShaderOnResetDevice(void*) {}
};
