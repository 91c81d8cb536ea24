#include "NExpColData_Triangle.h"

#include "NCollisionResult.h"
#include "NExpandedCollision.h"

bool NExpColData_Triangle::Sweep(NCollisionResult& result, const NVec3& start, const NVec3& end,
                                 unsigned int) const
{
	const NVec3 normal = Normalize(Cross(Normalize(p1 - p0), Normalize(p2 - p0)));
	const NVec3 travel = end - start;
	const float approach = Dot(normal, travel);
	if (!(approach < 0.0f))
	{
		return true;
	}
	const float time = Dot(normal, p0 - start) / approach;
	if (!(time >= 0.0f))
	{
		return true;
	}
	const NVec3 planePoint = start + travel * time;
	NExpandedCollision::WriteContact(result, planePoint, normal, time);
	if (!NExpandedCollision::KeepSkinAway(result, start, end))
	{
		return true;
	}
	// Inside is judged at the plane point: a contact held off just outside an edge still hits.
	return Dot(planePoint - p0, Cross(normal, p1 - p0)) < 0.0f ||
	       Dot(planePoint - p1, Cross(normal, p2 - p1)) < 0.0f ||
	       Dot(planePoint - p2, Cross(normal, p0 - p2)) < 0.0f;
}
