/*
 * Maps stereo parameter names to the running game's values and reports whether the name was
 * answered, so a material can try its other parameters after a false.
 */
#include "StereoParams.h"

#include "NBaseGame.h"
#include "NShaderParamMapping.h"

bool SetStereoParam(NShaderParamMapping* mapping, float depthFactor)
{
	static const NHashedString distance("AnaglyphDistance"), offset("AnaglyphDistanceOffset"),
	    colour("AnaglyphColor"), silhouette("AnaglyphSilhFix"), desaturation("AnaglyphDesat"),
	    gamma("AnaglyphGamma");
	const NHashedString name = mapping->name;
	NBaseGame* game = NBaseGame::GetRunningInstance();
	// Tested before the game, since its constant needs none.
	if (name == silhouette)
		mapping->SetFloatValue(0.0f);
	else if (!game)
		return false;
	else if (name == distance)
		mapping->SetFloatValue(depthFactor * game->HACK_GetAnaglyphDistance());
	else if (name == offset)
		mapping->SetFloatValue(game->HACK_GetAnaglyphDistanceOffset());
	else if (name == colour)
		mapping->SetVectorValue(game->HACK_GetAnaglyphColor());
	else if (name == desaturation)
		mapping->SetFloatValue(game->HACK_GetAnaglyphDesat());
	else if (name == gamma)
		mapping->SetVectorValue(game->HACK_GetAnaglyphGamma());
	else
		return false;
	return true;
}
