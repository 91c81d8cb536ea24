/*
 * Supplies the game camera's depth range and position to effects, checking the name first and the
 * camera second.
 */
#include "CameraParams.h"

#include "NBaseGame.h"
#include "NCamera.h"
#include "NShaderParamMapping.h"
#include "NVec4.h"

bool CameraParams::Answer(NShaderParamMapping* mapping, bool withPosition)
{
	static const NHashedString nearDepth("nearPlaneDepth");
	static const NHashedString inverseDepth("invNearFarPlaneDepth");
	static const NHashedString position("camPos");
	const NHashedString name = mapping->name;
	// Without withPosition, "camPos" counts as unknown and the caller may answer it.
	if (name != nearDepth && name != inverseDepth && (!withPosition || name != position))
		return false;
	NBaseGame* game = NBaseGame::GetRunningInstance();
	const NCamera* camera = game ? game->GetCamera() : nullptr;
	// Still true, so the caller treats the name as handled; the mapping keeps its value.
	if (!camera)
		return true;
	if (name == nearDepth)
		mapping->SetFloatValue(camera->nearClip);
	else if (name == inverseDepth)
	{
		// Planes at 1 and 5000 give 1 / 4999; equal planes would divide by zero.
		const float depth = camera->farClip - camera->nearClip;
		mapping->SetFloatValue(depth != 0.0f ? 1.0f / depth : 0.0f);
	}
	else
		mapping->SetVectorValue(NVec4(camera->pos.x, camera->pos.y, camera->pos.z, 0.0f));
	return true;
}
