#pragma once

#include "NExpColData_Cylinder.h"
#include "NExpColData_Line.h"
#include "NExpColData_Sphere.h"
#include "NExpColData_Triangle.h"

class NCollisionResult;

// One primitive a shape expands into against a mover, so that the mover shrinks to its reference
// point: a sphere, a cylinder, a triangle or a line, in world coordinates.
class NExpandedCollision
{
public:
	enum Kind : int
	{
		KIND_NONE = 0,
		KIND_SPHERE = 1,
		KIND_CYLINDER = 2,
		KIND_TRIANGLE = 3,
		KIND_LINE = 5,
	};

	static NExpandedCollision Sphere(const NVec3& centre, float radius);
	static NExpandedCollision Cylinder(const NVec3& p0, const NVec3& p1, float radius);
	static NExpandedCollision Triangle(const NVec3& p0, const NVec3& p1, const NVec3& p2);
	static NExpandedCollision Line(const NVec3& p0, const NVec3& p1);

	// True for a miss; a primitive of any other kind never hits.
	bool Sweep(NCollisionResult& result, const NVec3& start, const NVec3& end, unsigned int flags) const;

	// Moves a plane contact found at time back along the segment until the point is skin away from
	// the plane along the normal; a point already within the skin gets time 0. False when the
	// adjusted contact lies beyond the end of the segment.
	static bool ThickSurfaceTest(const NVec3& start, const NVec3& end, const NVec3& contact,
	                             const NVec3& normal, float skin, float& time);

	// For the primitives' sweeps: a contact at time, met by nothing yet.
	static void WriteContact(NCollisionResult& result, const NVec3& position, const NVec3& normal,
	                         float time);
	// For the primitives' sweeps: holds the written contact the world list's skin width in front of
	// its surface; false when that leaves it beyond the end of the segment.
	static bool KeepSkinAway(NCollisionResult& result, const NVec3& start, const NVec3& end);
	// For the flat primitives' sweeps: the segment meeting the front of the plane through point with
	// normal, written and held skin away; planePoint gets where it crossed. False for no contact.
	static bool HitPlaneFront(NCollisionResult& result, const NVec3& start, const NVec3& end,
	                          const NVec3& point, const NVec3& normal, NVec3& planePoint);

	int kind = KIND_NONE;
	// The record of the kind; only that member is ever read.
	union Data
	{
		Data() : line() {}
		NExpColData_Sphere sphere;
		NExpColData_Cylinder cylinder;
		NExpColData_Triangle triangle;
		NExpColData_Line line;
	} data;
};
