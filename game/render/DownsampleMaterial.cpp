/*
 * Configures the shared bloom material for the shrinking pass, which reads the pre-HUD picture.
 */
#include "DownsampleMaterial.h"

#include "HalcyraGame.h"

DownsampleMaterial::DownsampleMaterial()
    : BloomMaterial({"PostProcessDownsample", "PreHUDBuffer", "__ZELM_PreHUD_Pass_Texture", "DownsampleBuffer",
                     &HalcyraGame::BloomDown})
{
}
