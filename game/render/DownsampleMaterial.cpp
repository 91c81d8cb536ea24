#include "DownsampleMaterial.h"

#include "HalcyraGame.h"

namespace
{
float BloomDown()
{
	const HalcyraGame* game = HalcyraGame::GetRunningGame();
	return game ? game->BloomDown : 0.0f;
}
} // namespace

DownsampleMaterial::DownsampleMaterial()
    : BloomMaterial({"PostProcessDownsample", "PreHUDBuffer", "__ZELM_PreHUD_Pass_Texture", "DownsampleBuffer", BloomDown})
{
}
