#include "NExpColData_Cylinder.h"

#include <cmath>

#include "NCollisionResult.h"
#include "NExpandedCollision.h"

namespace
{
// The vector without its part along the axis; zero for a zero axis.
NVec3 AcrossAxis(const NVec3& v, const NVec3& axis)
{
	const float axisSquared = Dot(axis, axis);
	return axisSquared > 0.0f ? v - axis * (Dot(v, axis) / axisSquared) : NVec3();
}
} // namespace

bool NExpColData_Cylinder::Sweep(NCollisionResult& result, const NVec3& start, const NVec3& end,
                                 unsigned int) const
{
	const NVec3 axis = p1 - p0;
	const NVec3 travelAcross = AcrossAxis(end - start, axis);
	const NVec3 startAcross = AcrossAxis(start - p0, axis);
	const float a = Dot(travelAcross, travelAcross);
	const float b = 2.0f * Dot(travelAcross, startAcross);
	const float c = Dot(startAcross, startAcross) - radius * radius;
	const float discriminant = b * b - 4.0f * a * c;
	if (!(discriminant >= 0.0f) || !(std::fabs(a) > 0.0f))
	{
		return true;
	}
	// A point starting inside the cylinder has a negative smaller root and is not blocked.
	const float time = (-b - std::sqrt(discriminant)) / (2.0f * a);
	if (!(time >= 0.0f))
	{
		return true;
	}
	const NVec3 contact = start + (end - start) * time;
	NExpandedCollision::WriteContact(result, contact, Normalize(AcrossAxis(contact - p0, axis)), time);
	if (!NExpandedCollision::KeepSkinAway(result, start, end))
	{
		return true;
	}
	return Dot(contact - p0, axis) < 0.0f || Dot(contact - p1, -axis) < 0.0f;
}
