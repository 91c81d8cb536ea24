/*
 * Sets up the base bloom pass with its names and the address of BloomUp, not its value.
 */
#include "UpsampleMaterial.h"

#include "HalcyraGame.h"

UpsampleMaterial::UpsampleMaterial()
    : BloomMaterial({"PostProcessUpsample", "DownsampleBuffer", "Downsampled Buffer", "PreHUDBuffer",
                     &HalcyraGame::BloomUp})
{
}
