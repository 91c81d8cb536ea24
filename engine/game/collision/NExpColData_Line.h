#pragma once

#include "NVec3.h"

class NCollisionResult;

// A line in the XY plane from p0 to p1. Its normal is its direction crossed with +z, so a closed
// outline running counter-clockwise (with +y up) faces outwards; it blocks only a point moving against
// its normal.
class NExpColData_Line
{
public:
	NVec3 p0;
	NVec3 p1;

	// True for a miss. A hit has written the result's other (null), position, normal and time.
	bool Sweep(NCollisionResult& result, const NVec3& start, const NVec3& end, unsigned int flags) const;
};
