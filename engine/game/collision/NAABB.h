#pragma once

#include "NVec3.h"

// An axis-aligned box, minimum then maximum. Boxes that shapes give are local to the shape's position.
class NAABB
{
public:
	// The box that shapes without a size of their own answer, so that they are never culled.
	static constexpr float REACH = 10000.0f;

	NVec3 min;
	NVec3 max;

	constexpr NAABB() = default;
	constexpr NAABB(const NVec3& min, const NVec3& max) : min(min), max(max) {}

	// Minimum -REACH, maximum REACH on every axis.
	static NAABB Everywhere() { return NAABB(NVec3(-REACH, -REACH, -REACH), NVec3(REACH, REACH, REACH)); }
	// Minimum REACH, maximum -REACH: the start for Enclose, and what a box of no points stays.
	static NAABB Inverted();

	// Grows the box to take in the point.
	void Enclose(const NVec3& point);
	// Inline, as every sweep asks these of every shape it considers.
	NAABB Moved(const NVec3& offset) const { return NAABB(min + offset, max + offset); }
	NAABB Grown(float margin) const
	{
		const NVec3 grow(margin, margin, margin);
		return NAABB(min - grow, max + grow);
	}
	// Apart on some axis; boxes that only touch are not.
	bool IsSeparatedFrom(const NAABB& other) const
	{
		return min.x > other.max.x || other.min.x > max.x || min.y > other.max.y || other.min.y > max.y ||
		       min.z > other.max.z || other.min.z > max.z;
	}
};
