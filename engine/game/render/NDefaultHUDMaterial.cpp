#include "NDefaultHUDMaterial.h"

#include "MaterialEffect.h"
#include "NBaseGame.h"
#include "NLogger.h"
#include "NMath.h"
#include "NRenderer.h"
#include "NShaderParamMapping.h"
#include "NStringMgr.h"
#include "NTexMgr.h"
#include "NTexture.h"
#include "NVec4.h"

NDefaultHUDMaterial::~NDefaultHUDMaterial()
{
	if (!loaded)
		return;
	ReleaseEffect(*this, shaderName);
	if (NTexMgr::Instance)
	{
		NTexMgr::Instance->unloadTexture(elementTextureName);
		NTexMgr::Instance->unloadTexture(modulationTextureName);
	}
}

void NDefaultHUDMaterial::SetSources(const char* effect, const char* shader, const char* elementFile,
                                     const char* elementName)
{
	effectFile = effect;
	shaderName = NHashedString(shader);
	technique = NHashedString("HUD");
	elementTextureFile = elementFile;
	elementTextureName = NHashedString(elementName);
	modulationTextureFile = "mod_white.dds";
	modulationTextureName = NHashedString("__Default_Mod");
}

namespace
{
bool Readable(const NTexture* texture)
{
	return texture && texture->handle;
}
} // namespace

void NDefaultHUDMaterial::Init()
{
	if (loaded)
		return;
	loaded = true;
	UseEffect(*this, effectFile, shaderName, technique);
	NRenderer* renderer = NRenderer::GetInstance();
	const bool element = Readable(renderer->loadTexture(elementTextureFile, elementTextureName, nullptr));
	const bool modulation =
	    Readable(renderer->loadTexture(modulationTextureFile, modulationTextureName, nullptr));
	// Without its pictures a quad would show whatever texture was bound before it: it draws nothing.
	if (!element || !modulation)
	{
		NLogger::Log(Text("The texture %s could not be read; what %s would draw is left out",
		                  element ? modulationTextureFile : elementTextureFile, shaderName.getString()));
		defaultTechnique = nullptr;
		passTechniques.clear();
	}
}

bool NDefaultHUDMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass,
                                   NShaderParamInformant* source)
{
	static const NHashedString elemTex("elemTex");
	static const NHashedString modTex("modTex");
	static const NHashedString modColor("modColor");
	static const NHashedString invHalfWidth("invHalfScreenWidth");
	static const NHashedString invHalfHeight("invHalfScreenHeight");
	static const NHashedString xOffset("xOffset");
	static const NHashedString yOffset("yOffset");
	const NHashedString name = mapping->name;
	const NBaseGame* game = NBaseGame::GetRunningInstance();
	if (name == elemTex)
		mapping->SetStringValue(elementTextureName);
	else if (name == modTex)
		mapping->SetStringValue(modulationTextureName);
	else if (name == modColor)
		mapping->SetVectorValue(NVec4(1.0f, 1.0f, 1.0f, 1.0f));
	else if (name == invHalfWidth)
		mapping->SetFloatValue(2.0f * NormalizeFactor(game ? (float)game->logicalWidth : 0.0f));
	else if (name == invHalfHeight)
		mapping->SetFloatValue(2.0f * NormalizeFactor(game ? (float)game->logicalHeight : 0.0f));
	else if (name == xOffset || name == yOffset)
		mapping->SetFloatValue(0.0f);
	else
		return NMaterial::SetParam(mapping, pass, source);
	return true;
}
