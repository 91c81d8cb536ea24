#include "UpsampleMaterial.h"

#include "HalcyraGame.h"

namespace
{
float BloomUp()
{
	const HalcyraGame* game = HalcyraGame::GetRunningGame();
	return game ? game->BloomUp : 0.0f;
}
} // namespace

UpsampleMaterial::UpsampleMaterial()
    : BloomMaterial({"PostProcessUpsample", "DownsampleBuffer", "Downsampled Buffer", "PreHUDBuffer", BloomUp})
{
}
