/*
 * Looks the parameter up by name and sets it from the running game's camera. True tells the caller
 * the name is dealt with; false lets it try its base class.
 */
#include "CameraParams.h"

#include "NBaseGame.h"
#include "NCamera.h"
#include "NShaderParamMapping.h"
#include "NVec4.h"
#include "ParamIndex.h"

namespace
{
// Same order as the names in Answer; the entries from POSITION on are for meshes only.
enum Param
{
	NEAR_DEPTH,
	INVERSE_DEPTH,
	POSITION,
	VIEW_PROJECTION
};
} // namespace

bool CameraParams::Answer(NShaderParamMapping* mapping, bool forMeshes)
{
	static const NHashedString names[] = {NHashedString("nearPlaneDepth"),
	                                      NHashedString("invNearFarPlaneDepth"), NHashedString("camPos"),
	                                      NHashedString("wvpMat")};
	const int param = ParamIndex(names, mapping->name);
	if (param < 0 || (!forMeshes && param >= POSITION))
		return false;
	NBaseGame* game = NBaseGame::GetRunningInstance();
	NCamera* camera = game ? game->GetCamera() : nullptr;
	// Still true, so the caller does not pass the name on to its base.
	if (!camera)
		return true;
	switch (param)
	{
	case NEAR_DEPTH:
		mapping->SetFloatValue(camera->nearClip);
		break;
	case INVERSE_DEPTH:
	{
		const float depth = camera->farClip - camera->nearClip;
		// Near 1 and far 101 give 0.01.
		mapping->SetFloatValue(depth != 0.0f ? 1.0f / depth : 0.0f);
		break;
	}
	case POSITION:
		mapping->SetVectorValue(NVec4(camera->pos.x, camera->pos.y, camera->pos.z, 0.0f));
		break;
	default:
		mapping->SetMatrixValue(camera->getViewProjMatrix());
		break;
	}
	return true;
}
