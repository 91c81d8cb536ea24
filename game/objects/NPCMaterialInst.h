#pragma once

#include "NColor32f.h"
#include "NMaterialInst.h"

// One non-player character's side of the palette-swap material: the three colours that take the
// place of the sheet's pure red, green and blue, and the stereo values every drawn sprite needs,
// read from the game at each request. Other names go to the deferred informant, if any.
class NPCMaterialInst : public NMaterialInst
{
public:
	NPCMaterialInst() = default;
	NPCMaterialInst(const NPCMaterialInst&) = delete;
	NPCMaterialInst& operator=(const NPCMaterialInst&) = delete;

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	// Black until the character picks its colours.
	NColor32f RedColor{0.0f, 0.0f, 0.0f, 1.0f};
	NColor32f GreenColor{0.0f, 0.0f, 0.0f, 1.0f};
	NColor32f BlueColor{0.0f, 0.0f, 0.0f, 1.0f};
};
