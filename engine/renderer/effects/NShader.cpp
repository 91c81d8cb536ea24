/*
 * Ties a compiled effect to the engine-side objects that describe it. The constructor compiles
 * first and reflects second, since reflection walks the object tree behind the handle and calls
 * back into AddTechnique and wrappers. AssignParams then picks one scope set of one pass, and free
 * undoes it all.
 */
#include "NShader.h"

#include "NRenderer.h"
#include "NShaderParamSet.h"
#include "NShaderParamSetWrapper.h"
#include "NTechnique.h"
#include "NUtilMapIter.h"

NShader::NShader(const char* key, NHashedString effectName) : name(effectName)
{
	wrappers.insert(new NShaderParamSetWrapper(), nullptr);
	NRenderer* renderer = NRenderer::GetInstance();
	renderer->CompileShader(key, handle);
	renderer->getShaderInfo(this, name, handle);
}

NShader::~NShader()
{
	free();
}

// Expects a newly made technique: passing the one already filed would delete it before filing it
// again.
void NShader::AddTechnique(NTechnique* technique)
{
	if (auto* node = techniqueMap.find(technique->name))
		delete node->entry.value;
	techniqueMap.insert(technique, technique->name);
}

NTechnique* NShader::GetTechnique(NHashedString technique) const
{
	auto* node = techniqueMap.find(technique);
	return node ? node->entry.value : nullptr;
}

void NShader::AssignParams(EParamScope scope, NShaderParamInformant* informant, NHashedString pass,
                           bool& assigned, void* techniquePass)
{
	// The scope indexes a fixed array below, so values outside it are turned away first.
	if (scope < EPS_MATERIAL || scope >= EPS_COUNT)
		return;
	auto* node = wrappers.find(techniquePass);
	NShaderParamSetWrapper* wrapper = node ? node->entry.value : nullptr;
	if (!wrapper || wrapper->sets[scope]->mappings.count == 0)
		return;
	wrapper->sets[scope]->SetParams(informant, pass);
	// Left untouched on the early returns, so a caller can gather the result over several calls
	// after setting it to false once.
	assigned = true;
}

void NShader::ClearAllParams()
{
	// Clearing writes to the program in use, so this effect is selected first.
	NRenderer::GetInstance()->setShader(this);
	for (NUtilMapIter<NShaderParamSetWrapper*, void*> it(wrappers); it.isValid(); it.next())
	{
		// After free the map still has its keys, but with null wrappers.
		if (it.value())
			it.value()->ClearAllParams();
	}
}

void NShader::free()
{
	name = NHashedString();
	NRenderer* renderer = NRenderer::GetInstance();
	// The selection must not outlive the objects it points into.
	if (handle && renderer->currentShader == handle)
		renderer->setShader(nullptr);
	if (handle)
		renderer->FreeShader(handle);
	handle = nullptr;
	for (NUtilMapIter<NTechnique*, NHashedString> it(techniqueMap); it.isValid(); it.next())
		delete it.value();
	techniqueMap.clear();
	for (NUtilMapIter<NShaderParamSetWrapper*, void*> it(wrappers); it.isValid(); it.next())
	{
		delete it.value();
		it.value() = nullptr;
	}
}

void NShader::OnLostDevice()
{
	NRenderer::GetInstance()->ShaderOnLostDevice(handle);
}

void NShader::OnResetDevice()
{
	NRenderer::GetInstance()->ShaderOnResetDevice(handle);
}
