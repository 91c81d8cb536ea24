/*
 * Supplies the effect's two texture names, its strength and the look-up's height; other names go
 * to NMaterial. The textures are given by name, and the texture pointer taken from the game at
 * construction serves only to read that height. The game's look-up must exist before this material
 * is made, since the pointer is not fetched again.
 */
#include "NTSCMaterial.h"

#include "HalcyraGame.h"
#include "MaterialEffect.h"
#include "NShaderParamMapping.h"
#include "NTSCLUT.h"
#include "NTexture.h"
#include "StaticMaterial.h"

namespace
{
const NHashedString& ShaderName()
{
	static const NHashedString name("NTSC Shader");
	return name;
}

// NTSCLUTBlend, less as the title's static shows.
float Strength()
{
	const HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (!game)
		return 0.0f;
	bool secondHalf = false;
	StaticMaterial* noise = game->GetShownStatic();
	// The blend fades linearly with the static: 0.8 under a static of alpha 0.25 gives 0.6.
	return noise ? game->NTSCLUTBlend * (1.0f - noise->GetAlpha(secondHalf)) : game->NTSCLUTBlend;
}
} // namespace

NTSCMaterial::NTSCMaterial()
{
	UseEffect(*this, "ntsc.fxo", ShaderName(), NHashedString("NTSC"));
	const HalcyraGame* game = HalcyraGame::GetRunningGame();
	lookUp = game && game->ntscLUT ? game->ntscLUT->texture : nullptr;
}

NTSCMaterial::~NTSCMaterial()
{
	ReleaseEffect(*this, ShaderName());
	// Only forgotten here: the texture belongs to NTSCLUT, which unloads it.
	lookUp = nullptr;
}

bool NTSCMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	static const NHashedString cleanFrameTexture("cleanFrameTexture");
	static const NHashedString lutTexture("lutTexture");
	static const NHashedString strength("Tuning_Strength");
	static const NHashedString gradingRes("GradingRes");
	static const NHashedString cleanFrame("Clean Frame");
	static const NHashedString lut(NTSCLUT::TEXTURE_NAME);
	const NHashedString name = mapping->name;
	if (name == cleanFrameTexture)
		mapping->SetStringValue(cleanFrame);
	else if (name == lutTexture)
		mapping->SetStringValue(lut);
	else if (name == strength)
		mapping->SetFloatValue(Strength());
	else if (name == gradingRes)
		mapping->SetFloatValue((float)(lookUp ? lookUp->height : PaletteGen::LUT_HEIGHT));
	else
		return NMaterial::SetParam(mapping, pass, source);
	return true;
}
