#pragma once

#include "NMaterial.h"

// A material whose effect reads one frame target through one texture parameter; the effect is
// loaded under the shader name for the material's life.
class FrameSourceMaterial : public NMaterial
{
public:
	FrameSourceMaterial(const char* effectFile, NHashedString shaderName, NHashedString technique,
	                    NHashedString parameter, NHashedString frame);
	~FrameSourceMaterial() override;
	FrameSourceMaterial(const FrameSourceMaterial&) = delete;
	FrameSourceMaterial& operator=(const FrameSourceMaterial&) = delete;

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	const NHashedString shaderName;
	const NHashedString parameter;
	const NHashedString frame;
};
