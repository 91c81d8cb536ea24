/*
 * Sets up ntsc.fxo to read "Clean Frame" through its cleanFrameTexture parameter.
 */
#include "NTSCMaterial.h"

NTSCMaterial::NTSCMaterial()
    : FrameSourceMaterial("ntsc.fxo", NHashedString("NTSC Shader"), NHashedString("NTSC"),
                          NHashedString("cleanFrameTexture"), NHashedString("Clean Frame"))
{
}
