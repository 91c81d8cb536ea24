/*
 * Selects an effect, technique and pass, and uploads shader parameters. The calls run from
 * setShader through setTechnique and beginTechnique to beginPass; each of the first three clears
 * the current pass, so a pass must be begun after them. beginPass puts the program in use and
 * applies its render states, and the setters write to whichever program is in use, so they belong
 * after it. The setters ignore a null handle, so a uniform that getShaderParamHandle didn't find
 * needs no check by the caller. A handle's glName is the uniform's location.
 */
#include "NRenderer.h"

#include <GL/glew.h>
#include <cstdio>
#include <strings.h>

#include "NGLObjectSampler.h"
#include "NGLObjectShader.h"
#include "NGLObjectShaderParamHandle.h"
#include "NGLObjectTechnique.h"
#include "NGLObjectTechniquePass.h"
#include "NGLObjectTexture.h"
#include "NMat4.h"
#include "NRenderTarget.h"
#include "NShader.h"
#include "NTexMgr.h"
#include "NTexture.h"
#include "NVec4.h"

namespace
{
// GL takes booleans as 32-bit integers.
const int MAX_STACK_BOOLS = 64;
// Reflected names hold at most 63 characters.
const int ARRAY_NAME_SIZE = 64;

void UploadBools(GLint location, const bool* values, int n, GLint* ints)
{
	for (int i = 0; i < n; ++i)
		ints[i] = values[i] ? 1 : 0;
	glUniform1iv(location, n, ints);
}

// A minification filter that reads the levels below the first.
bool ReadsMipLevels(GLint filter)
{
	return filter != GL_NEAREST && filter != GL_LINEAR;
}

// The chain of a target drawn into since it was last built is built again only when the bound
// texture's filter, as the sampler's states left it, reads it: a sampler without a mip filter reads
// the first level alone, and the chain waits, still marked, for one that reads it.
void RebuildMipmapsIfSampled(const NTexture* texture)
{
	NRenderTarget* target = texture->renderTarget;
	if (!target || !target->mipmapped || !target->drawnSinceMipmaps)
		return;
	// This is GL's initial filter for a texture and it reads mip levels, so if the query wrote
	// nothing the chain would be rebuilt rather than left stale.
	GLint filter = GL_NEAREST_MIPMAP_LINEAR;
	glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
	if (!ReadsMipLevels(filter))
		return;
	// Works on the texture bound to the active unit, so the caller must have bound this one.
	glGenerateMipmap(GL_TEXTURE_2D);
	target->drawnSinceMipmaps = false;
}
} // namespace

void NRenderer::setShader(NShader* shader)
{
	currentShader = shader ? static_cast<NGLObjectShader*>(shader->handle) : nullptr;
	currentTechnique = nullptr;
	currentTechniquePass = nullptr;
}

void NRenderer::setTechnique(const void* technique)
{
	currentTechnique = static_cast<NGLObjectTechnique*>(const_cast<void*>(technique));
	currentTechniquePass = nullptr;
}

void NRenderer::beginTechnique()
{
	techniquePassCount = currentTechnique ? currentTechnique->passes.count : 0;
	currentTechniquePass = nullptr;
}

void NRenderer::beginPass(unsigned int index)
{
	NGLObjectTechnique* technique = currentTechnique;
	// An index past the end returns before the program changes, so the one in use stays. With 2
	// passes, index 2 is already refused.
	if (!technique || index >= technique->passes.count)
		return;
	NGLObjectTechniquePass* pass = technique->passes[index];
	currentTechniquePass = pass;
	glUseProgram(pass->glName);
	UpdateRenderStates();
}

void NRenderer::endPass()
{
	// The program stays in use; only the pass is forgotten, which makes UpdateTextureStates return
	// at once until the next beginPass.
	currentTechniquePass = nullptr;
}

void* NRenderer::getShaderTechniqueHandle(NShader* shader, const char* technique)
{
	NGLObjectShader* effect = shader ? static_cast<NGLObjectShader*>(shader->handle) : nullptr;
	if (!effect || !technique)
		return nullptr;
	for (NGLObjectTechnique* listed : effect->techniques)
	{
		if (strcasecmp(listed->name.GetText(), technique) == 0)
			return listed;
	}
	return nullptr;
}

NGLObjectShaderParamHandle* NRenderer::getShaderParamHandle(void* pass, const char* uniform)
{
	NGLObjectTechniquePass* techniquePass = static_cast<NGLObjectTechniquePass*>(pass);
	if (!techniquePass || !uniform)
		return nullptr;
	const auto& handles = techniquePass->paramHandles;
	if (auto* node = handles.find(NHashedString(uniform, true)))
		return node->entry.value;
	// Reflection names an array uniform by its first element.
	char element[ARRAY_NAME_SIZE];
	// "Bones" is tried as "Bones[0]". snprintf returns the full length, so a cut-off name is
	// refused: 60 characters plus 3 still fit with the NUL, 61 don't.
	if (snprintf(element, sizeof(element), "%s[0]", uniform) >= static_cast<int>(sizeof(element)))
		return nullptr;
	auto* node = handles.find(NHashedString(element, true));
	return node ? node->entry.value : nullptr;
}

void NRenderer::setShaderInt(NGLObjectShaderParamHandle* handle, int value)
{
	if (handle)
		glUniform1i(handle->glName, value);
}

void NRenderer::setShaderIntArray(NGLObjectShaderParamHandle* handle, const int* values, int n)
{
	if (handle)
		glUniform1iv(handle->glName, n, values);
}

void NRenderer::setShaderFloat(NGLObjectShaderParamHandle* handle, float value)
{
	if (handle)
		glUniform1f(handle->glName, value);
}

void NRenderer::setShaderFloatArray(NGLObjectShaderParamHandle* handle, const float* values, int n)
{
	if (handle)
		glUniform1fv(handle->glName, n, values);
}

void NRenderer::setShaderVector(NGLObjectShaderParamHandle* handle, const NVec4& v)
{
	if (!handle)
		return;
	// GL rejects a call whose component count differs from the declared type, so the uniform's
	// type picks it: (1, 2, 3, 4) reaches a vec2 as (1, 2).
	if (handle->uniformType == GL_FLOAT_VEC2)
		glUniform2f(handle->glName, v.x, v.y);
	else if (handle->uniformType == GL_FLOAT_VEC3)
		glUniform3f(handle->glName, v.x, v.y, v.z);
	else
		glUniform4f(handle->glName, v.x, v.y, v.z, v.w);
}

void NRenderer::setShaderVectorArray(NGLObjectShaderParamHandle* handle, const NVec4* values, int n)
{
	// The array goes as one run of floats, so NVec4 must be four packed floats; n counts vectors,
	// not floats.
	if (handle)
		glUniform4fv(handle->glName, n, &values->x);
}

void NRenderer::setShaderMatrix(NGLObjectShaderParamHandle* handle, const NMat4& value)
{
	if (!handle)
		return;
	const float* m = value.m;
	if (handle->uniformType == GL_FLOAT_MAT2)
	{
		const float upper[4] = {m[0], m[1], m[4], m[5]};
		glUniformMatrix2fv(handle->glName, 1, GL_FALSE, upper);
	}
	else if (handle->uniformType == GL_FLOAT_MAT3)
	{
		// Keeps the upper-left 3 by 3 part: of the 16 floats, 3, 7, 11 and 12 to 15 are dropped.
		// GL_FALSE uploads them without transposing.
		const float upper[9] = {m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]};
		glUniformMatrix3fv(handle->glName, 1, GL_FALSE, upper);
	}
	else
		glUniformMatrix4fv(handle->glName, 1, GL_FALSE, m);
}

void NRenderer::setShaderMatrixArray(NGLObjectShaderParamHandle* handle, const NMat4* values, int n)
{
	if (handle)
		glUniformMatrix4fv(handle->glName, n, GL_FALSE, values->m);
}

void NRenderer::setShaderBool(NGLObjectShaderParamHandle* handle, bool value)
{
	if (handle)
		glUniform1i(handle->glName, value ? 1 : 0);
}

void NRenderer::setShaderBoolArray(NGLObjectShaderParamHandle* handle, const bool* values, int n)
{
	if (!handle || n <= 0)
		return;
	// 64 values still use the stack buffer; 65 need an allocation.
	if (n <= MAX_STACK_BOOLS)
	{
		GLint ints[MAX_STACK_BOOLS];
		UploadBools(handle->glName, values, n, ints);
		return;
	}
	GLint* ints = new GLint[n];
	UploadBools(handle->glName, values, n, ints);
	delete[] ints;
}

void NRenderer::setShaderTexture(NGLObjectShaderParamHandle* handle, NHashedString textureName)
{
	if (!handle || !handle->sampler || textureName == NHashedString())
		return;
	NTexture* texture = NTexMgr::GetInstance()->get(textureName);
	const NGLObjectTexture* glTexture = texture ? static_cast<NGLObjectTexture*>(texture->handle) : nullptr;
	if (!glTexture)
		return;
	const int unit = handle->sampler->textureUnit;
	// A sampler uniform holds the number of a texture unit, not a texture name.
	glUniform1i(handle->glName, unit);
	glActiveTexture(GL_TEXTURE0 + unit);
	glBindTexture(GL_TEXTURE_2D, glTexture->glName);
	// Sampler states are written to the bound texture, so this follows the bind; the mipmap check
	// comes last because it reads the filter set here.
	UpdateTextureStates(handle->sampler->name, textureName);
	RebuildMipmapsIfSampled(texture);
}
