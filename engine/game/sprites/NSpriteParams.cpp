/*
 * Turns shader parameter names into indices and works out the values that go with them. A caller
 * first gets the index from Find and then hands it to Answer, which sets a matrix or falls through
 * to the stereo values. Nothing is kept between calls except the interned names.
 */
#include "NSpriteParams.h"

#include "AnaglyphComponent.h"
#include "NBaseGame.h"
#include "NCamera.h"
#include "NCameraComponent.h"
#include "NShaderParamMapping.h"
#include "NSpatialComponent.h"

int NSpriteParams::Find(NHashedString name)
{
	// The order must match the Param enum, because the position found is used as its value:
	// "wvpMat" sits at index 6, which is WvpMat.
	static const NHashedString Names[Count] = {
	    NHashedString("AnaglyphDistance"), NHashedString("AnaglyphDistanceOffset"), NHashedString("AnaglyphColor"),
	    NHashedString("AnaglyphSilhFix"),  NHashedString("AnaglyphDesat"),          NHashedString("AnaglyphGamma"),
	    NHashedString("wvpMat"),           NHashedString("uvMat")};
	for (int i = 0; i < Count; ++i)
	{
		if (Names[i] == name)
		{
			return i;
		}
	}
	return -1;
}

void NSpriteParams::SetAnaglyph(NShaderParamMapping* mapping, int param, NBaseGame* game,
                                const AnaglyphComponent* depth, bool silhouetteFix)
{
	switch (param)
	{
	case AnaglyphDistance:
		// A biased depth of 4 with a game distance of 3 gives 4 * 0.5 * 3 = 6.
		mapping->SetFloatValue(depth ? (depth->depth + AnaglyphComponent::DepthBias) * 0.5f *
		                                   game->HACK_GetAnaglyphDistance()
		                             : 0.0f);
		break;
	case AnaglyphDistanceOffset:
		mapping->SetFloatValue(game->HACK_GetAnaglyphDistanceOffset());
		break;
	case AnaglyphColor:
		mapping->SetVectorValue(game->HACK_GetAnaglyphColor());
		break;
	case AnaglyphSilhFix:
		mapping->SetFloatValue(silhouetteFix ? 1.0f : 0.0f);
		break;
	case AnaglyphDesat:
		mapping->SetFloatValue(game->HACK_GetAnaglyphDesat());
		break;
	// An index without a case of its own also lands here, so the two matrix names must be dealt
	// with beforehand, as Answer does.
	default: // AnaglyphGamma
		mapping->SetVectorValue(game->HACK_GetAnaglyphGamma());
		break;
	}
}

NMat4 NSpriteParams::WorldViewProj(NSpatialComponent* spatial, NCameraComponent* camera)
{
	if (spatial == nullptr || camera == nullptr)
	{
		return NMat4();
	}
	const NVec3 reference = camera->camera ? camera->camera->pos : NVec3();
	return spatial->GetWorldMatrixQuantized(true, reference) * camera->GetModifiedViewProj();
}
