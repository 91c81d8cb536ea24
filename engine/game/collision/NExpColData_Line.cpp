#include "NExpColData_Line.h"

#include "NCollisionResult.h"
#include "NExpandedCollision.h"

bool NExpColData_Line::Sweep(NCollisionResult& result, const NVec3& start, const NVec3& end,
                             unsigned int) const
{
	const NVec3 along = p1 - p0;
	const NVec3 direction = Normalize(along);
	const NVec3 normal(direction.y, -direction.x, 0.0f);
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
	// Both the plane point and the point held off the surface must lie beyond the same end to miss,
	// so grazing an end point still counts.
	const NVec3& heldOff = result.position;
	const bool beforeStart = Dot(planePoint - p0, along) < 0.0f && Dot(heldOff - p0, along) < 0.0f;
	const bool beyondEnd = Dot(planePoint - p1, -along) < 0.0f && Dot(heldOff - p1, -along) < 0.0f;
	return beforeStart || beyondEnd;
}
