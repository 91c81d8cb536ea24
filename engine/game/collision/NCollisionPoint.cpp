/*
 * Leaves the geometry to the other shape by calling it with the roles swapped.
 */
#include "NCollisionPoint.h"

#include "NAABB.h"

bool NCollisionPoint::GatherExpandedGeometry(NUtilVector<NExpandedCollision>& out, NCollisionInterface* other,
                                             NCollisionInterface* mover)
{
	// Two points would otherwise hand the query back and forth without end.
	if (Cast<NCollisionPoint>(other) != nullptr)
	{
		return false;
	}
	return other->GatherExpandedGeometry(out, this, mover);
}

bool NCollisionPoint::Intersects(NCollisionInterface*, const NVec3&, NCollisionInterface*)
{
	return false;
}

NAABB NCollisionPoint::GetBoundingAABB()
{
	return NAABB::Everywhere();
}

NAABB NCollisionPoint::GetTraversalAABB(const NVec3&, const NVec3&)
{
	return NAABB::Everywhere();
}
