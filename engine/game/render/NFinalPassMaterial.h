#pragma once

#include "NMat4.h"
#include "NRiftAwarePassMaterial.h"

// Draws the final target into the window: the picture turned by the Tate preference, for a
// monitor on its side, with the brightness preference as an exponent on every channel.
class NFinalPassMaterial : public NRiftAwarePassMaterial
{
public:
	static const int TATE_TURNS = 4;

	NFinalPassMaterial();
	~NFinalPassMaterial() override;
	NFinalPassMaterial(const NFinalPassMaterial&) = delete;
	NFinalPassMaterial& operator=(const NFinalPassMaterial&) = delete;

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;
	// The turn for a Tate value; the preference file may hold any number, and a value outside
	// 0 to 3 leaves the picture upright as the preference's own check would make it.
	const NMat4& TateMatrix(int tate) const;

	// None, a quarter, a half and three quarters of a turn.
	NMat4 tateMatrices[TATE_TURNS];
};
