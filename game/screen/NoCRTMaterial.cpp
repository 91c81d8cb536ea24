/*
 * Fits the clean frame to the window through four parameters of its own. Names it does not answer
 * are offered to CameraParams, which here takes only the two depth values, and then to NMaterial.
 * The composite frame toggle plays no part, since the picture is read from "Clean Frame" directly.
 */
#include "NoCRTMaterial.h"

#include "CameraParams.h"
#include "HalcyraGame.h"
#include "MaterialEffect.h"
#include "NShaderParamMapping.h"
#include "ParamIndex.h"
#include "PictureFit.h"

namespace
{
const NHashedString& ShaderName()
{
	static const NHashedString name("No CRT Shader");
	return name;
}

// Must keep the order of the names in SetParam, where the index found selects the case.
enum Param
{
	COMP_FRAME_MAP,
	OVERSCAN,
	UV_SCALAR,
	UV_OFFSET
};
} // namespace

NoCRTMaterial::NoCRTMaterial()
{
	UseEffect(*this, "nocrt.fxo", ShaderName(), NHashedString("NoCRT"));
}

NoCRTMaterial::~NoCRTMaterial()
{
	ReleaseEffect(*this, ShaderName());
}

bool NoCRTMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	static const NHashedString names[] = {NHashedString("compFrameMap"), NHashedString("overscan"),
	                                      NHashedString("UVScalar"), NHashedString("UVOffset")};
	static const NHashedString cleanFrame("Clean Frame");
	const int param = ParamIndex(names, mapping->name);
	const HalcyraGame* game = HalcyraGame::GetRunningGame();
	// The fit comes from the game's preferences and screen.
	if (param < 0 || (!game && param != COMP_FRAME_MAP))
		return CameraParams::Answer(mapping, false) || NMaterial::SetParam(mapping, pass, source);
	// Only COMP_FRAME_MAP can arrive here without a game, so the other cases read it directly.
	switch (param)
	{
	case COMP_FRAME_MAP:
		mapping->SetStringValue(cleanFrame);
		break;
	case OVERSCAN:
		mapping->SetFloatValue(PictureFit::OverscanScale(game->Overscan));
		break;
	case UV_SCALAR:
		mapping->SetVectorValue(PictureFit::FlatScalar(game->logicalAspect, game->PixelAspectRatio));
		break;
	default:
		mapping->SetVectorValue(PictureFit::FlatOffset(game->logicalAspect, game->PixelAspectRatio));
		break;
	}
	return true;
}
