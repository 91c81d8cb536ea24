/*
 * Sets up nocrt.fxo to read "Clean Frame" through its cleanFrameTexture parameter.
 */
#include "NoCRTMaterial.h"

NoCRTMaterial::NoCRTMaterial()
    : FrameSourceMaterial("nocrt.fxo", NHashedString("NoCRT Shader"), NHashedString("NoCRT"),
                          NHashedString("cleanFrameTexture"), NHashedString("Clean Frame"))
{
}
