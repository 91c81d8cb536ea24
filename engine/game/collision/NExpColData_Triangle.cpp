#include "NExpColData_Triangle.h"

#include "NCollisionResult.h"
#include "NExpandedCollision.h"

bool NExpColData_Triangle::Sweep(NCollisionResult& result, const NVec3& start, const NVec3& end,
                                 unsigned int) const
{
	const NVec3 normal = Normalize(Cross(Normalize(p1 - p0), Normalize(p2 - p0)));
	NVec3 planePoint;
	if (!NExpandedCollision::HitPlaneFront(result, start, end, p0, normal, planePoint))
	{
		return true;
	}
	// Inside is judged at the plane point: a contact held off just outside an edge still hits.
	return Dot(planePoint - p0, Cross(normal, p1 - p0)) < 0.0f ||
	       Dot(planePoint - p1, Cross(normal, p2 - p1)) < 0.0f ||
	       Dot(planePoint - p2, Cross(normal, p0 - p2)) < 0.0f;
}
