#pragma once

#include "FullMapMaterial.h"
#include "NTickableEngine.h"

// The full map's window of 132 x 108 texels onto "MINIMAP_TEXTURE", with the current minimap's
// block of cells in its middle; placed every engine frame.
class FullMapContentMaterial : public FullMapMaterial, public NTickableEngine
{
public:
	using FullMapMaterial::FullMapMaterial;

	// "uvMat": the window; the rest as every full-map quad.
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;
	void Tick_CalcUpdate(float time, unsigned char mask) override;
	void Tick_CommitUpdate(float time, unsigned char mask) override;
};
