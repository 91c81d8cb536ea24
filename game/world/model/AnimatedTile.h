#pragma once

#include <cstdint>

#include "AnimatedTileFrame.h"
#include "NString.h"
#include "NUtilVector.h"

// A sheet tile that cycles through frames; its collision type is that of its first frame.
struct AnimatedTile
{
	NString name;
	NUtilVector<AnimatedTileFrame> frames;
	// Seconds for one pass through all frames.
	float period = 0.0f;
	uint8_t randomPhase = 0;
	// The sheet that owns it.
	int32_t sheet = 0;
};
