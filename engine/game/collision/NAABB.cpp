/*
 * Grows a box from points: Inverted starts with its corners swapped, so the first point within
 * REACH becomes both corners.
 */
#include "NAABB.h"

#include <cmath>

NAABB NAABB::Inverted()
{
	return NAABB(NVec3(REACH, REACH, REACH), NVec3(-REACH, -REACH, -REACH));
}

void NAABB::Enclose(const NVec3& point)
{
	min = NVec3(std::fmin(min.x, point.x), std::fmin(min.y, point.y), std::fmin(min.z, point.z));
	max = NVec3(std::fmax(max.x, point.x), std::fmax(max.y, point.y), std::fmax(max.z, point.z));
}
