/*
 * Wraps one of four primitives behind a single Sweep and holds the contact steps they share. A
 * factory sets kind together with the matching data member, and Sweep relies on that pairing. The
 * contact is written first and then pulled back by KeepSkinAway, using the world list's skin
 * width. A result may thus be written even on a miss, so the returned value decides whether it
 * counts.
 */
#include "NExpandedCollision.h"

#include "NCollisionResult.h"
#include "NGameOctree.h"

NExpandedCollision NExpandedCollision::Sphere(const NVec3& centre, float radius)
{
	NExpandedCollision primitive;
	primitive.kind = KIND_SPHERE;
	primitive.data.sphere = NExpColData_Sphere{centre, radius};
	return primitive;
}

NExpandedCollision NExpandedCollision::Cylinder(const NVec3& p0, const NVec3& p1, float radius)
{
	NExpandedCollision primitive;
	primitive.kind = KIND_CYLINDER;
	primitive.data.cylinder = NExpColData_Cylinder{p0, p1, radius};
	return primitive;
}

NExpandedCollision NExpandedCollision::Triangle(const NVec3& p0, const NVec3& p1, const NVec3& p2)
{
	NExpandedCollision primitive;
	primitive.kind = KIND_TRIANGLE;
	primitive.data.triangle = NExpColData_Triangle{p0, p1, p2};
	return primitive;
}

NExpandedCollision NExpandedCollision::Line(const NVec3& p0, const NVec3& p1)
{
	NExpandedCollision primitive;
	primitive.kind = KIND_LINE;
	primitive.data.line = NExpColData_Line{p0, p1};
	return primitive;
}

bool NExpandedCollision::Sweep(NCollisionResult& result, const NVec3& start, const NVec3& end,
                               unsigned int flags) const
{
	switch (kind)
	{
	case KIND_SPHERE:
		return data.sphere.Sweep(result, start, end, flags);
	case KIND_CYLINDER:
		return data.cylinder.Sweep(result, start, end, flags);
	case KIND_TRIANGLE:
		return data.triangle.Sweep(result, start, end, flags);
	case KIND_LINE:
		return data.line.Sweep(result, start, end, flags);
	}
	// A kind without a case counts as a miss.
	return true;
}

bool NExpandedCollision::ThickSurfaceTest(const NVec3& start, const NVec3& end, const NVec3& contact,
                                          const NVec3& normal, float skin, float& time)
{
	const float approach = Dot(normal, end - start);
	// Motion along the surface can't be held off by moving back in time, and dividing by zero is
	// avoided; the given time stands.
	if (approach == 0.0f)
	{
		return time <= 1.0f;
	}
	// Solves for the time at which the point is still one skin from the surface. Falling from z =
	// 10 to 0 onto a surface at z = 4 with a skin of 1 gives (-6 + 1) / -10 = 0.5, where the bare
	// contact was at 0.6.
	float heldOff = (Dot(normal, contact - start) + skin) / approach;
	// The skin may only bring the contact forward, never delay it.
	if (heldOff > time)
	{
		heldOff = time;
	}
	// The start is already within the skin, so the point is stopped where it stands.
	if (heldOff <= 0.0f)
	{
		time = 0.0f;
		return true;
	}
	time = heldOff;
	// A surface just past the end still counts if its skin is reached: at z = -0.5 in the same
	// fall the bare time is 1.05 but the held-off time is 0.95.
	return heldOff <= 1.0f;
}

void NExpandedCollision::WriteContact(NCollisionResult& result, const NVec3& position, const NVec3& normal,
                                      float time)
{
	result.other = nullptr;
	result.position = position;
	result.normal = normal;
	result.time = time;
}

bool NExpandedCollision::KeepSkinAway(NCollisionResult& result, const NVec3& start, const NVec3& end)
{
	// The test works on a copy, so a rejected contact keeps its bare time and position.
	float time = result.time;
	if (!ThickSurfaceTest(start, end, result.position, result.normal, NGameOctree::GetInstance()->skinWidth,
	                      time))
	{
		return false;
	}
	result.time = time;
	result.position = start + (end - start) * time;
	return true;
}

bool NExpandedCollision::HitPlaneFront(NCollisionResult& result, const NVec3& start, const NVec3& end,
                                       const NVec3& point, const NVec3& normal, NVec3& planePoint)
{
	const NVec3 travel = end - start;
	const float approach = Dot(normal, travel);
	// Only motion against the normal can hit; the negated comparison also turns away a value that
	// isn't a number.
	if (!(approach < 0.0f))
	{
		return false;
	}
	const float time = Dot(normal, point - start) / approach;
	// A negative time means the start is already behind the plane.
	if (!(time >= 0.0f))
	{
		return false;
	}
	// The caller gets the bare plane point as well as the held-off position in result, and needs
	// the former to judge whether the hit lies within its edges.
	planePoint = start + travel * time;
	WriteContact(result, planePoint, normal, time);
	return KeepSkinAway(result, start, end);
}
