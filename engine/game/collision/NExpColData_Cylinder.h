#pragma once

#include "NVec3.h"

class NCollisionResult;

// The side of a cylinder of the given radius around the axis p0 to p1, without caps (spheres at the
// ends cover those). It blocks a point that starts outside it, from any side.
class NExpColData_Cylinder
{
public:
	NVec3 p0;
	NVec3 p1;
	float radius = 0.0f;

	// True for a miss. A hit has written the result's other (null), position, normal and time.
	bool Sweep(NCollisionResult& result, const NVec3& start, const NVec3& end, unsigned int flags) const;
};
