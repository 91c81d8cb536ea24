#pragma once

#include "NQuat.h"
#include "NVec3.h"

// One copy of a body's place and motion.
struct SpatialState
{
	NVec3 position;
	NQuat rotation;
	NVec3 scale{1.0f, 1.0f, 1.0f};
	NVec3 velocity;
	NVec3 acceleration;
};
