#pragma once

#include "CRTBaseMaterial.h"

// The CRT television's cabinet: its own colour ("MonitorColor", from BorderBrightness), lit as the
// glass is, with the glow of the picture's nearest edge on it. Seen through the game's camera.
class MonitorMaterial : public CRTBaseMaterial
{
public:
	MonitorMaterial();
	~MonitorMaterial() override;
	MonitorMaterial(const MonitorMaterial&) = delete;
	MonitorMaterial& operator=(const MonitorMaterial&) = delete;

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;
};
