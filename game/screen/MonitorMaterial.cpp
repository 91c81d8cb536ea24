/*
 * Adds the cabinet's effect and colour to what CRTBaseMaterial answers. A parameter is tried as
 * MonitorColor first, then as a camera value, then by the base, and the first to answer ends the
 * search.
 */
#include "MonitorMaterial.h"

#include "CameraParams.h"
#include "HalcyraGame.h"
#include "MaterialEffect.h"
#include "NShaderParamMapping.h"
#include "NVec4.h"

namespace
{
const NHashedString& ShaderName()
{
	static const NHashedString name("Monitor Shader");
	return name;
}
} // namespace

MonitorMaterial::MonitorMaterial()
{
	UseEffect(*this, "monitor.fxo", ShaderName(), NHashedString("MonitorTech"));
}

MonitorMaterial::~MonitorMaterial()
{
	ReleaseEffect(*this, ShaderName());
}

bool MonitorMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass,
                               NShaderParamInformant* source)
{
	static const NHashedString colour("MonitorColor");
	const HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (mapping->name == colour && game)
	{
		// A brightness of 0.5 gives (0.5, 0.5, 0.5, 0), a neutral grey.
		const float b = game->BorderBrightness;
		mapping->SetVectorValue(NVec4(b, b, b, 0.0f));
		return true;
	}
	return CameraParams::Answer(mapping, true) || CRTBaseMaterial::SetParam(mapping, pass, source);
}
