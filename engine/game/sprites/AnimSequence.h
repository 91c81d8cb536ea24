#pragma once

#include "AnimFrame.h"
#include "AnimMod.h"
#include "NDefFileNode.h"
#include "NUtilVector.h"

// One named animation: frames shown in turn over one duration, its facing modifiers, and the
// function nodes run each time it comes to its end. Copied deeply.
struct AnimSequence
{
	NUtilVector<AnimFrame> frames;
	NUtilVector<AnimMod> mods;
	float duration = 0.0f;
	bool loop = false;
	NUtilVector<NDefFileNode> finished;
};
