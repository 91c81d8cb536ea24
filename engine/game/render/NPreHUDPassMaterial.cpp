/*
 * Chooses one of five effects when the material is built and then answers that effect's parameters
 * from the running game. The level is fixed for the material's lifetime, so another FXAA
 * preference takes a new material.
 */
#include "NPreHUDPassMaterial.h"

#include <algorithm>

#include "MaterialEffect.h"
#include "NBaseGame.h"
#include "NMath.h"
#include "NShaderParamMapping.h"
#include "NVec4.h"

namespace
{
struct FXAALevel
{
	const char* effectFile;
	const char* shaderName;
};

// The position in the table is the level, so the rows must stay in order of rising quality.
const FXAALevel LEVELS[] = {
    {"__ZELM_FXAA_None.fxo", "__PreHUD_Pass Shader (FXAA: None)"},
    {"__ZELM_FXAA_Low.fxo", "__PreHUD_Pass Shader (FXAA: Low)"},
    {"__ZELM_FXAA_Medium.fxo", "__PreHUD_Pass Shader (FXAA: Medium)"},
    {"__ZELM_FXAA_High.fxo", "__PreHUD_Pass Shader (FXAA: High)"},
    {"__ZELM_FXAA_Ultra.fxo", "__PreHUD_Pass Shader (FXAA: Ultra)"},
};

static_assert(std::size(LEVELS) == NPreHUDPassMaterial::LEVEL_COUNT);
} // namespace

int NPreHUDPassMaterial::LevelIndex(int fxaa)
{
	// A preference of -3 gives 0 and one of 9 gives 4, so the result can index LEVELS unchecked.
	return std::clamp(fxaa, 0, LEVEL_COUNT - 1);
}

NPreHUDPassMaterial::NPreHUDPassMaterial(int fxaaLevel)
    : NPreHUDPassMaterial(LEVELS[LevelIndex(fxaaLevel)].effectFile, LEVELS[LevelIndex(fxaaLevel)].shaderName)
{
}

// The name is kept in the object because the destructor must release the effect under the name it
// was taken with.
NPreHUDPassMaterial::NPreHUDPassMaterial(const char* effectFile, const char* shader) : shaderName(shader)
{
	UseEffect(*this, effectFile, shaderName, NHashedString("PreHUDPassTechnique"));
}

NPreHUDPassMaterial::~NPreHUDPassMaterial()
{
	ReleaseEffect(*this, shaderName);
}

bool NPreHUDPassMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass,
                                   NShaderParamInformant* source)
{
	static const NHashedString backbuffer("PreHUDPassBackbuffer");
	static const NHashedString texture("__ZELM_PreHUD_Pass_Texture");
	static const NHashedString rcpFrame("rcpFrame");
	static const NHashedString useFXAA("bUseFXAA");
	static const NHashedString fadeOut("FadeOut");
	const NHashedString name = mapping->name;
	const NBaseGame* game = NBaseGame::GetRunningInstance();
	if (name == backbuffer)
		mapping->SetStringValue(texture);
	else if (name == rcpFrame)
	{
		// The frame size is the game's logical one; without a game both sides are 0 before
		// NormalizeFactor.
		const float width = game ? (float)game->logicalWidth : 0.0f;
		const float height = game ? (float)game->logicalHeight : 0.0f;
		mapping->SetVectorValue(NVec4(NormalizeFactor(width), NormalizeFactor(height), 0.0f, 0.0f));
	}
	else if (name == useFXAA)
		mapping->SetBoolValue(true);
	else if (name == fadeOut)
		mapping->SetFloatValue(game ? game->preHUDFade : 1.0f);
	else
		return NRiftAwarePassMaterial::SetParam(mapping, pass, source);
	return true;
}
