#include "MaterialEffect.h"

#include "NLogger.h"
#include "NMaterial.h"
#include "NRenderer.h"
#include "NShaderMgr.h"
#include "NStringMgr.h"

void UseEffect(NMaterial& material, const char* file, NHashedString shaderName, NHashedString technique)
{
	if (NShader* effect = NRenderer::GetInstance()->loadShader(file, shaderName))
		material.SetDefaultTechnique(effect, technique);
	if (!material.defaultTechnique)
		NLogger::Log(Text("The effect %s has no technique %s; what it would draw is left out",
		                  file ? file : "(none)", technique.getString()));
}

void ReleaseEffect(NMaterial& material, NHashedString shaderName)
{
	material.defaultTechnique = nullptr;
	material.passTechniques.clear();
	if (NShaderMgr::Instance)
		NShaderMgr::Instance->unloadShader(shaderName);
}
