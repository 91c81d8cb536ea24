#pragma once

#include "NVec3.h"

class NCollisionResult;

// A sphere; it blocks a point that starts outside it, from any side.
class NExpColData_Sphere
{
public:
	NVec3 centre;
	float radius = 0.0f;

	// True for a miss. A hit has written the result's other (null), position, normal and time.
	bool Sweep(NCollisionResult& result, const NVec3& start, const NVec3& end, unsigned int flags) const;
};
