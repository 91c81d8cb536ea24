/*
 * Answers a shader parameter by comparing its hashed name with a fixed set and writing the
 * matching camera or game value into the mapping. Other names go on to the base class, whose
 * result is returned.
 */
#include "RoomInformant.h"

#include "HalcyraGame.h"
#include "NCamera.h"
#include "NShaderParamMapping.h"

bool RoomInformant::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	// Function statics are built on the first call and reused, so the strings are not hashed again
	// for each parameter.
	static const NHashedString wvp("wvpMat");
	static const NHashedString distance("AnaglyphDistance");
	static const NHashedString offset("AnaglyphDistanceOffset");
	static const NHashedString colour("AnaglyphColor");
	static const NHashedString silhouette("AnaglyphSilhFix");
	static const NHashedString desaturation("AnaglyphDesat");
	static const NHashedString gamma("AnaglyphGamma");
	const NHashedString name = mapping->name;
	if (name == wvp)
		mapping->SetMatrixValue(game->roomCamera->getViewProjMatrix());
	else if (name == distance)
		mapping->SetFloatValue(game->HACK_GetAnaglyphDistance() * 0.5f);
	else if (name == offset)
		mapping->SetFloatValue(game->HACK_GetAnaglyphDistanceOffset());
	else if (name == colour)
		mapping->SetVectorValue(game->HACK_GetAnaglyphColor());
	else if (name == silhouette)
		mapping->SetFloatValue(game->HACK_GetAnaglyphSilhFix() ? 1.0f : 0.0f);
	else if (name == desaturation)
		mapping->SetFloatValue(game->HACK_GetAnaglyphDesat());
	else if (name == gamma)
		mapping->SetVectorValue(game->HACK_GetAnaglyphGamma());
	else
		return NShaderParamInformant::SetParam(mapping, pass, source);
	// Reached only when one of the names above matched and its value was set.
	return true;
}
