/*
 * Answers the stereo parameters of a material in two steps: Find turns the parameter's name into
 * an index, then SetFromEye or SetNeutral writes the value, depending on whether a game is
 * running. The mapping is written only after its name is recognised.
 */
#include "AnaglyphParameters.h"

#include "NBaseGame.h"
#include "NShaderParamMapping.h"

namespace
{
// The order must match Names in Find, whose index is used as this enum.
enum Parameter
{
	DISTANCE,
	DISTANCE_OFFSET,
	COLOUR,
	SILHOUETTE_FIX,
	DESATURATION,
	GAMMA,
	PARAMETER_COUNT
};

int Find(NHashedString name)
{
	static const NHashedString Names[PARAMETER_COUNT] = {
	    NHashedString("AnaglyphDistance"), NHashedString("AnaglyphDistanceOffset"), NHashedString("AnaglyphColor"),
	    NHashedString("AnaglyphSilhFix"),  NHashedString("AnaglyphDesat"),          NHashedString("AnaglyphGamma")};
	for (int i = 0; i < PARAMETER_COUNT; ++i)
	{
		if (Names[i] == name)
			return i;
	}
	return -1;
}

void SetNeutral(NShaderParamMapping* mapping, int parameter)
{
	// Colour and gamma are vectors and the rest floats. White, full saturation and zero distances
	// leave the picture unshifted and untinted.
	if (parameter == COLOUR || parameter == GAMMA)
		mapping->SetVectorValue(NVec4(1.0f, 1.0f, 1.0f, 1.0f));
	else
		mapping->SetFloatValue(parameter == DESATURATION ? 1.0f : 0.0f);
}

void SetFromEye(NShaderParamMapping* mapping, int parameter, NBaseGame& game, float depthFactor)
{
	switch (parameter)
	{
	case DISTANCE:
		// Only the distance is scaled by depth: a distance of 2 with a factor of 0.5 gives 1,
		// while the offset below stays as it is.
		mapping->SetFloatValue(game.HACK_GetAnaglyphDistance() * depthFactor);
		break;
	case DISTANCE_OFFSET:
		mapping->SetFloatValue(game.HACK_GetAnaglyphDistanceOffset());
		break;
	case COLOUR:
		mapping->SetVectorValue(game.HACK_GetAnaglyphColor());
		break;
	case SILHOUETTE_FIX:
		mapping->SetFloatValue(game.HACK_GetAnaglyphSilhFix() ? 1.0f : 0.0f);
		break;
	case DESATURATION:
		mapping->SetFloatValue(game.HACK_GetAnaglyphDesat());
		break;
	// Only GAMMA is left, since the caller has already turned away negative indices.
	default:
		mapping->SetVectorValue(game.HACK_GetAnaglyphGamma());
		break;
	}
}
} // namespace

bool SetAnaglyphParameter(NShaderParamMapping* mapping, float depthFactor)
{
	const int parameter = Find(mapping->name);
	if (parameter < 0)
		return false;
	if (NBaseGame* game = NBaseGame::GetRunningInstance())
		SetFromEye(mapping, parameter, *game, depthFactor);
	else
		SetNeutral(mapping, parameter);
	return true;
}
