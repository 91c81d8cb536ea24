/*
 * Places the marker from the player's room and picks its animation frame from the engine time and
 * the gems left. Each of the two matrices looks up the player for itself, so neither relies on the
 * other being set first.
 */
#include "FullMapIndicatorMaterial.h"

#include "FramePlacement.h"
#include "MinimapCell.h"
#include "MinimapComponent.h"
#include "NBaseGame.h"
#include "NShaderParamMapping.h"

NVec3 FullMapIndicatorMaterial::MarkerPosition(double x, double y, int viewWidth, int viewHeight)
{
	const float pitch = (float)MinimapCell::PITCH;
	// If the block fills the window, the spare terms are 0 and room (0, 0) gives 34 + 29 = 63 and
	// 186 - 51 = 135. A step in x adds one pitch, while a step in y takes one away.
	return NVec3(34.0f + (132.0f - pitch * (float)viewWidth) * 0.5f + pitch * (float)x + 29.0f,
	             186.0f - (108.0f - pitch * (float)viewHeight) * 0.5f - pitch * (float)y - 51.0f, 0.0f);
}

bool FullMapIndicatorMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass,
                                        NShaderParamInformant* source)
{
	static const NHashedString WVP("wvpMat");
	static const NHashedString UV("uvMat");
	if (mapping->name == WVP)
	{
		const PlayerOnMap player = PlayerOnMap::Find();
		double x = 0.0;
		double y = 0.0;
		if (!player.Room(false, x, y))
		{
			mapping->SetMatrixValue(NMat4());
			return true;
		}
		position = MarkerPosition(x, y, player.minimap->viewWidth, player.minimap->viewHeight);
		mapping->SetMatrixValue(FramePlacement(position, size));
		return true;
	}
	if (mapping->name != UV)
		return FullMapMaterial::SetParam(mapping, pass, source);
	const NBaseGame* game = NBaseGame::GetRunningInstance();
	mapping->SetMatrixValue(IndicatorFrame(game ? game->engineTime : 0.0f, PlayerOnMap::Find().GemsLeft()));
	return true;
}
