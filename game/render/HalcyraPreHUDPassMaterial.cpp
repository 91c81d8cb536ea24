/*
 * Picks one effect per FXAA level and feeds it the bloom and pause values. The constructor turns
 * the level into a file and shader name from LEVELS; SetParam then answers four parameters from
 * the running game and BloomMaterial and leaves the rest to NPreHUDPassMaterial.
 */
#include "HalcyraPreHUDPassMaterial.h"

#include <iterator>

#include "BloomMaterial.h"
#include "HalcyraGame.h"
#include "NShaderParamMapping.h"
#include "ParamIndex.h"

namespace
{
struct Level
{
	const char* effectFile;
	const char* shaderName;
};

const Level LEVELS[] = {
    {"Halcyra_FXAA_None.fxo", "Halcyra PreHUD_Pass Shader (FXAA: None)"},
    {"Halcyra_FXAA_Low.fxo", "Halcyra PreHUD_Pass Shader (FXAA: Low)"},
    {"Halcyra_FXAA_Medium.fxo", "Halcyra PreHUD_Pass Shader (FXAA: Medium)"},
    {"Halcyra_FXAA_High.fxo", "Halcyra PreHUD_Pass Shader (FXAA: High)"},
    {"Halcyra_FXAA_Ultra.fxo", "Halcyra PreHUD_Pass Shader (FXAA: Ultra)"},
};
// LevelIndex's result indexes LEVELS directly, so the table needs one entry for each engine level.
static_assert(std::size(LEVELS) == NPreHUDPassMaterial::LEVEL_COUNT);

const Level& LevelOf(int fxaa)
{
	return LEVELS[NPreHUDPassMaterial::LevelIndex(fxaa)];
}

// The order must follow the names array in SetParam, because the index found there is switched on
// as one of these values.
enum Param
{
	UPSAMPLED_BUFFER,
	BLOOM_SCALAR,
	BLOOM_POWER,
	PAUSE_OPACITY
};
} // namespace

HalcyraPreHUDPassMaterial::HalcyraPreHUDPassMaterial(int fxaaLevel)
    : NPreHUDPassMaterial(LevelOf(fxaaLevel).effectFile, LevelOf(fxaaLevel).shaderName)
{
}

// The picture, the FXAA switch, the frame's texel size and the fade are the engine's answers.
bool HalcyraPreHUDPassMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass,
                                         NShaderParamInformant* source)
{
	static const NHashedString names[] = {NHashedString("UpsampledBuffer"), NHashedString("BloomScalar"),
	                                      NHashedString("BloomPower"), NHashedString("PauseOpacity")};
	static const NHashedString upsampled("Upsampled Buffer");
	const int param = ParamIndex(names, mapping->name);
	const HalcyraGame* game = HalcyraGame::GetRunningGame();
	switch (param)
	{
	case UPSAMPLED_BUFFER:
		mapping->SetStringValue(upsampled);
		return true;
	case BLOOM_SCALAR:
		// A scalar of 0 is given when the CRT is not simulated or no game runs.
		mapping->SetFloatValue(game && game->CRTSim ? game->Bloom : 0.0f);
		return true;
	case BLOOM_POWER:
		// Without a game the power falls back to 1, which leaves a value raised to it unchanged.
		mapping->SetFloatValue(game ? game->BloomPower : 1.0f);
		return true;
	case PAUSE_OPACITY:
		mapping->SetFloatValue(BloomMaterial::PauseOpacity());
		return true;
	default:
		return NPreHUDPassMaterial::SetParam(mapping, pass, source);
	}
}
