#include "NExpColData_Line.h"

#include "NCollisionResult.h"
#include "NExpandedCollision.h"

bool NExpColData_Line::Sweep(NCollisionResult& result, const NVec3& start, const NVec3& end,
                             unsigned int) const
{
	const NVec3 along = p1 - p0;
	const NVec3 direction = Normalize(along);
	const NVec3 normal(direction.y, -direction.x, 0.0f);
	NVec3 planePoint;
	if (!NExpandedCollision::HitPlaneFront(result, start, end, p0, normal, planePoint))
	{
		return true;
	}
	// Both the plane point and the point held off the surface must lie beyond the same end to miss,
	// so grazing an end point still counts.
	const NVec3& heldOff = result.position;
	const bool beforeStart = Dot(planePoint - p0, along) < 0.0f && Dot(heldOff - p0, along) < 0.0f;
	const bool beyondEnd = Dot(planePoint - p1, -along) < 0.0f && Dot(heldOff - p1, -along) < 0.0f;
	return beforeStart || beyondEnd;
}
