#include "MaterialEffect.h"

#include "NMaterial.h"
#include "NRenderer.h"
#include "NShaderMgr.h"

void UseEffect(NMaterial& material, const char* file, NHashedString shaderName, NHashedString technique)
{
	if (NShader* effect = NRenderer::GetInstance()->loadShader(file, shaderName))
		material.SetDefaultTechnique(effect, technique);
}

void ReleaseEffect(NMaterial& material, NHashedString shaderName)
{
	material.defaultTechnique = nullptr;
	material.passTechniques.clear();
	if (NShaderMgr::Instance)
		NShaderMgr::Instance->unloadShader(shaderName);
}
