#pragma once

#include "NShaderParamInformant.h"

class HalcyraGame;

// What the world entities answer for the meshes that defer to them: the room camera's
// view-projection ("wvpMat") and the game's six stereo values.
class RoomInformant : public NShaderParamInformant
{
public:
	explicit RoomInformant(HalcyraGame* game) : game(game) {}

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	HalcyraGame* game;
};
