#pragma once

#include "NVec3.h"

class NCollisionResult;

// A triangle with corners p0, p1, p2; it blocks only from the side its normal (p1 - p0) x (p2 - p0)
// faces.
class NExpColData_Triangle
{
public:
	NVec3 p0;
	NVec3 p1;
	NVec3 p2;

	// True for a miss. A hit has written the result's other (null), position, normal and time.
	bool Sweep(NCollisionResult& result, const NVec3& start, const NVec3& end, unsigned int flags) const;
};
