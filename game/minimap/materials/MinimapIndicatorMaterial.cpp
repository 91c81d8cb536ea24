/*
 * Answers "uvMat" with the indicator's current frame and leaves other names to the base. Without a
 * running game the time is 0, which gives the first column.
 */
#include "MinimapIndicatorMaterial.h"

#include "NBaseGame.h"
#include "NShaderParamMapping.h"

bool MinimapIndicatorMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass,
                                        NShaderParamInformant* source)
{
	static const NHashedString UV("uvMat");
	if (mapping->name != UV)
		return MinimapMaterial::SetParam(mapping, pass, source);
	const NBaseGame* game = NBaseGame::GetRunningInstance();
	mapping->SetMatrixValue(IndicatorFrame(game ? game->renderTime : 0.0f, PlayerOnMap::Find().GemsLeft()));
	return true;
}
