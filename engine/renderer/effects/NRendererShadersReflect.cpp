/*
 * Fills a compiled NShader with what its GL programs and pass state files say about parameters.
 * getShaderInfo first files an NTechnique for each technique, then gives each pass a wrapper keyed
 * by that pass. Within a pass ReflectUniforms has to run before MapUniforms, because it creates
 * the handles that new mappings look up by name. MapUniforms sorts the declared uniforms into
 * scope sets, which NShader::AssignParams later offers to informants.
 */
#include "NRenderer.h"

#include <GL/glew.h>
#include <cstdlib>
#include <strings.h>

#include "EParamScope.h"
#include "NGLObjMgr.h"
#include "NGLObjectSampler.h"
#include "NGLObjectShader.h"
#include "NGLObjectShaderParamHandle.h"
#include "NGLObjectTechnique.h"
#include "NGLObjectTechniquePass.h"
#include "NShader.h"
#include "NShaderParamMapping.h"
#include "NShaderParamSet.h"
#include "NShaderParamSetWrapper.h"
#include "NTechnique.h"
#include "NUtilMapIter.h"

namespace
{
const int UNIFORM_NAME_SIZE = 64;

struct NamedValue
{
	const char* name;
	int value;
};

const NamedValue TYPE_NAMES[] = {
    {"int", ESPT_INT},       {"float", ESPT_FLOAT}, {"vector", ESPT_VECTOR},
    {"matrix", ESPT_MATRIX}, {"bool", ESPT_BOOL},   {"texture", ESPT_TEXTURE},
};

// Two spellings, "rendinst" and "instance", select the same scope.
const NamedValue SCOPE_NAMES[] = {
    {"material", EPS_MATERIAL}, {"matinst", EPS_MATINST},   {"renderable", EPS_RENDERABLE},
    {"rendinst", EPS_RENDINST}, {"instance", EPS_RENDINST},
};

template <size_t N> int ValueOfName(const NString& text, const NamedValue (&names)[N], int fallback)
{
	for (const NamedValue& named : names)
	{
		if (strcasecmp(text.GetText(), named.name) == 0)
			return named.value;
	}
	return fallback;
}

// One "Uniforms" value: type, count and scope separated by commas. Missing
// fields read as empty: no type, a count of 0, the material scope.
struct UniformDeclaration
{
	EShaderParamType type;
	int count;
	EParamScope scope;

	// "texture,1,matinst" gives ESPT_TEXTURE, 1 and EPS_MATINST; "vector,4" gives ESPT_VECTOR, 4
	// and, by the fallback, EPS_MATERIAL.
	explicit UniformDeclaration(const NString& value)
	{
		NUtilVector<NString> fields;
		value.Split(NString(","), fields);
		type = static_cast<EShaderParamType>(ValueOfName(Field(fields, 0), TYPE_NAMES, ESPT_NONE));
		// strtol returns 0 for text that does not start with a number, so a malformed count reads
		// like a missing one.
		count = static_cast<int>(strtol(Field(fields, 1).GetText(), nullptr, 10));
		scope = static_cast<EParamScope>(ValueOfName(Field(fields, 2), SCOPE_NAMES, EPS_MATERIAL));
	}

	static NString Field(const NUtilVector<NString>& fields, unsigned int index)
	{
		return index < fields.count ? fields[index] : NString();
	}
};

void ReflectUniforms(NGLObjectTechniquePass* pass)
{
	GLint active = 0;
	glGetProgramiv(pass->glName, GL_ACTIVE_UNIFORMS, &active);
	for (GLint index = 0; index < active; ++index)
	{
		char name[UNIFORM_NAME_SIZE] = {};
		GLint size = 0;
		GLenum type = 0;
		glGetActiveUniform(pass->glName, index, UNIFORM_NAME_SIZE, nullptr, &size, &type, name);
		NGLObjectShaderParamHandle* handle = new NGLObjectShaderParamHandle();
		handle->glName = static_cast<unsigned int>(glGetUniformLocation(pass->glName, name));
		handle->uniformIndex = index;
		handle->arraySize = size;
		handle->uniformType = type;
		NGLObjMgr::GetInstance()->AddObject(handle);
		// The map takes the value first and the key second; the key keeps its case because GLSL
		// names are case-sensitive.
		pass->paramHandles.insert(handle, NHashedString(name, true));
	}
}

void AttachSampler(NGLObjectShaderParamHandle* handle, NHashedString uniform, int unit)
{
	NGLObjectSampler* sampler = new NGLObjectSampler();
	sampler->name = uniform;
	sampler->textureUnit = unit;
	NGLObjMgr::GetInstance()->AddObject(sampler);
	handle->sampler = sampler;
}

void MapUniforms(NGLObjectTechniquePass* pass, NShaderParamSetWrapper* wrapper)
{
	const auto* section = pass->stateFile.Entries.find(NHashedString("Uniforms", true));
	if (!section)
		return;
	int textureUnit = 0;
	for (NUtilMapIter<const NString, NHashedString> it(section->entry.value); it.isValid(); it.next())
	{
		const char* uniform = it.key().getString();
		// A declared uniform that the linker dropped as unused has no location. Skipping it here
		// makes no mapping and uses up no texture unit.
		if (glGetUniformLocation(pass->glName, uniform) == -1)
			continue;
		const UniformDeclaration declared(it.value());
		NShaderParamMapping* mapping = new NShaderParamMapping(uniform, pass, declared.type, declared.count);
		// The scope comes from SCOPE_NAMES or the material fallback, so it can index the sets
		// unchecked.
		wrapper->sets[declared.scope]->mappings.push(mapping);
		// The unit advances only when a sampler is attached, so units run from 0 without gaps in
		// each pass: if the second of three declared textures is inactive, the other two get 0 and
		// 1.
		if (declared.type == ESPT_TEXTURE && mapping->handle)
			AttachSampler(mapping->handle, it.key(), textureUnit++);
	}
}
} // namespace

void NRenderer::getShaderInfo(NShader* shader, NHashedString, void*& handle)
{
	NGLObjectShader* effect = static_cast<NGLObjectShader*>(handle);
	// Without a compiled effect the shader keeps just the null-pass wrapper from its constructor.
	if (!effect)
		return;
	for (NGLObjectTechnique* technique : effect->techniques)
		shader->AddTechnique(new NTechnique(shader, technique->name.GetText()));
	for (NGLObjectTechnique* technique : effect->techniques)
	{
		for (NGLObjectTechniquePass* pass : technique->passes)
		{
			NShaderParamSetWrapper* wrapper = new NShaderParamSetWrapper();
			shader->wrappers.insert(wrapper, pass);
			ReflectUniforms(pass);
			MapUniforms(pass, wrapper);
		}
	}
}
