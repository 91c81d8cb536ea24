/*
 * Answers the stereo parameters through one switch that picks, case by case, the running game's
 * value or a plain fallback. A name that is not in the table is refused before the game is looked
 * up.
 */
#include "AnaglyphParams.h"

#include "NBaseGame.h"
#include "NShaderParamMapping.h"
#include "NVec4.h"
#include "ParamIndex.h"

namespace
{
// The order must match the names in FindParam, because the found index selects the case.
enum Param
{
	DISTANCE,
	DISTANCE_OFFSET,
	COLOR,
	SILHOUETTE_FIX,
	DESATURATION,
	GAMMA,
	PARAM_COUNT
};

int FindParam(NHashedString name)
{
	static const NHashedString names[PARAM_COUNT] = {
	    NHashedString("AnaglyphDistance"), NHashedString("AnaglyphDistanceOffset"),
	    NHashedString("AnaglyphColor"),    NHashedString("AnaglyphSilhFix"),
	    NHashedString("AnaglyphDesat"),    NHashedString("AnaglyphGamma")};
	return ParamIndex(names, name);
}
} // namespace

bool AnaglyphParams::Answer(NShaderParamMapping* mapping, float depthFactor)
{
	const int param = FindParam(mapping->name);
	if (param < 0)
		return false;
	NBaseGame* game = NBaseGame::GetRunningInstance();
	// The fallback for the two vector parameters, colour and gamma, where 1 in each channel is
	// neutral.
	const NVec4 one(1.0f, 1.0f, 1.0f, 1.0f);
	switch (param)
	{
	case DISTANCE:
		mapping->SetFloatValue(game ? game->HACK_GetAnaglyphDistance() * depthFactor : 0.0f);
		break;
	case DISTANCE_OFFSET:
		mapping->SetFloatValue(game ? game->HACK_GetAnaglyphDistanceOffset() : 0.0f);
		break;
	case COLOR:
		mapping->SetVectorValue(game ? game->HACK_GetAnaglyphColor() : one);
		break;
	case SILHOUETTE_FIX:
		// Zero with or without a game, unlike the other cases, which read the running eye.
		mapping->SetFloatValue(0.0f);
		break;
	case DESATURATION:
		mapping->SetFloatValue(game ? game->HACK_GetAnaglyphDesat() : 1.0f);
		break;
	// GAMMA, the one index the cases above leave.
	default:
		mapping->SetVectorValue(game ? game->HACK_GetAnaglyphGamma() : one);
		break;
	}
	return true;
}
