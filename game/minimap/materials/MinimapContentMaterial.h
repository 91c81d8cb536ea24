#pragma once

#include "MinimapMaterial.h"
#include "NTickableEngine.h"

// The minimap's window of 32 x 24 texels onto "MINIMAP_TEXTURE", its middle on the cell of the
// player's room; placed every engine frame.
class MinimapContentMaterial : public MinimapMaterial, public NTickableEngine
{
public:
	using MinimapMaterial::MinimapMaterial;

	// "uvMat": the window; the rest as every minimap quad.
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;
	void Tick_CalcUpdate(float time, unsigned char mask) override;
	void Tick_CommitUpdate(float time, unsigned char mask) override;

	// The window for the player's room, counted from the minimap's origin: its first texel is
	// 6 x - 7, 6 y - 3.
	static NMat4 Window(double x, double y);
};
