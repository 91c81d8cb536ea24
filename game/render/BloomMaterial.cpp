/*
 * Serves both bloom passes from one class: the Reading given by the derived material picks the
 * technique, the sampler and texture, and the game preference that sets the spread. SetParam then
 * answers from those stored choices, and the base material gets whatever is not bloom's own.
 */
#include "BloomMaterial.h"

#include "HalcyraGame.h"
#include "MaterialEffect.h"
#include "NMath.h"
#include "NMenuMgr.h"
#include "NShaderParamMapping.h"
#include "NVec4.h"

namespace
{
const NHashedString& ShaderName()
{
	static const NHashedString name("Post Process Shader");
	return name;
}
} // namespace

BloomMaterial::BloomMaterial(const Reading& reading)
    : sampler(reading.sampler), texture(reading.texture), otherSampler(reading.otherSampler),
      offset(reading.offset)
{
	UseEffect(*this, "post_Low.fxo", ShaderName(), NHashedString(reading.technique));
}

BloomMaterial::~BloomMaterial()
{
	ReleaseEffect(*this, ShaderName());
}

NVec4 BloomMaterial::BloomScale(float offset, int width, int height)
{
	// Scaling by height over width evens out the pixels: an offset of 0.01 on 1600 x 900 gives
	// 0.005625 across and 0.01 down, 9 pixels each way.
	return NVec4(offset * (float)height * NormalizeFactor((float)width), offset, 0.0f, 0.0f);
}

float BloomMaterial::PauseOpacity()
{
	return NMenuMgr::Instance ? NMenuMgr::Instance->GetOpacityForBackdrop() : 0.0f;
}

bool BloomMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	static const NHashedString bloomScale("BloomScale");
	static const NHashedString pauseOpacity("PauseOpacity");
	const NHashedString name = mapping->name;
	// The other pass's sampler is refused outright, without asking NMaterial.
	if (name == sampler)
		mapping->SetStringValue(texture);
	else if (name == otherSampler)
		return false;
	else if (name == bloomScale)
	{
		const HalcyraGame* game = HalcyraGame::GetRunningGame();
		// The member pointer is read on each request, so a changed preference or window size takes
		// effect at the next one.
		mapping->SetVectorValue(game ? BloomScale(game->*offset, game->logicalWidth, game->logicalHeight)
		                             : NVec4(0.0f, 0.0f, 0.0f, 0.0f));
	}
	else if (name == pauseOpacity)
		mapping->SetFloatValue(PauseOpacity());
	else
		return NMaterial::SetParam(mapping, pass, source);
	return true;
}
