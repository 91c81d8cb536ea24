#include "FrameHUDMaterial.h"

#include "NShaderParamMapping.h"
#include "StereoParams.h"

namespace
{
// Half the frame's 256 x 224 pixels, inverted: frame pixels to clip space.
const float INV_HALF_FRAME_WIDTH = 0.0078125f;
const float INV_HALF_FRAME_HEIGHT = 0.008928571f;
// HUD text stands in front of the screen plane, the other way from the world.
const float STEREO_DEPTH = -1.0f;
} // namespace

bool FrameHUDMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	static const NHashedString invHalfWidth("invHalfScreenWidth"), invHalfHeight("invHalfScreenHeight"),
	    xOffset("xOffset"), yOffset("yOffset");
	const NHashedString name = mapping->name;
	if (name == invHalfWidth)
		mapping->SetFloatValue(INV_HALF_FRAME_WIDTH);
	else if (name == invHalfHeight)
		mapping->SetFloatValue(INV_HALF_FRAME_HEIGHT);
	else if (name == xOffset || name == yOffset)
		mapping->SetFloatValue(0.0f);
	else if (!SetStereoParam(mapping, STEREO_DEPTH))
		return NDefaultHUDMaterial::SetParam(mapping, pass, source);
	return true;
}
