#include "NAABB.h"

#include <cmath>

NAABB NAABB::Everywhere()
{
	return NAABB(NVec3(-REACH, -REACH, -REACH), NVec3(REACH, REACH, REACH));
}

NAABB NAABB::Inverted()
{
	return NAABB(NVec3(REACH, REACH, REACH), NVec3(-REACH, -REACH, -REACH));
}

void NAABB::Enclose(const NVec3& point)
{
	min = NVec3(std::fmin(min.x, point.x), std::fmin(min.y, point.y), std::fmin(min.z, point.z));
	max = NVec3(std::fmax(max.x, point.x), std::fmax(max.y, point.y), std::fmax(max.z, point.z));
}

NAABB NAABB::Moved(const NVec3& offset) const
{
	return NAABB(min + offset, max + offset);
}

NAABB NAABB::Grown(float margin) const
{
	const NVec3 grow(margin, margin, margin);
	return NAABB(min - grow, max + grow);
}

bool NAABB::IsSeparatedFrom(const NAABB& other) const
{
	return min.x > other.max.x || other.min.x > max.x || min.y > other.max.y || other.min.y > max.y ||
	       min.z > other.max.z || other.min.z > max.z;
}
