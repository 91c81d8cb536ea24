/*
 * Finds where a moving point first meets a sphere by solving a quadratic for the time along the
 * segment, then has the contact held off by the skin width.
 */
#include "NExpColData_Sphere.h"

#include <cmath>

#include "NCollisionResult.h"
#include "NExpandedCollision.h"

bool NExpColData_Sphere::Sweep(NCollisionResult& result, const NVec3& start, const NVec3& end,
                               unsigned int) const
{
	const NVec3 travel = end - start;
	const NVec3 toCentre = centre - start;
	const float a = Dot(travel, travel);
	const float b = Dot(travel, toCentre);
	const float discriminant = b * b - a * (Dot(toCentre, toCentre) - radius * radius);
	// Without motion there is no root to find.
	if (!(a > 0.0f) || !(discriminant >= 0.0f))
	{
		return true;
	}
	// Travelling from x = 0 to 10 towards a sphere of radius 1 at x = 5 gives a = 100, b = 50 and
	// a discriminant of 100, so the time is 0.4.
	const float time = (b - std::sqrt(discriminant)) / a;
	// A start inside the sphere makes the root larger than b and the time negative, which counts
	// as a miss.
	if (!(time >= 0.0f))
	{
		return true;
	}
	const NVec3 contact = start + travel * time;
	NExpandedCollision::WriteContact(result, contact, Normalize(contact - centre), time);
	return !NExpandedCollision::KeepSkinAway(result, start, end);
}
