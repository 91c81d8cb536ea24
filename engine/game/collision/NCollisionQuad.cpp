/*
 * Offers sphere movers one triangle at fixed coordinates; the controller must exist but its
 * position isn't read.
 */
#include "NCollisionQuad.h"

#include "NAABB.h"
#include "NCollisionSphere.h"
#include "NExpandedCollision.h"
#include "NUtilVector.h"

bool NCollisionQuad::GatherExpandedGeometry(NUtilVector<NExpandedCollision>& out, NCollisionInterface* other,
                                            NCollisionInterface*)
{
	NCollisionSphere* sphere = Cast<NCollisionSphere>(other);
	if (controller != nullptr && sphere != nullptr)
	{
		const float r = sphere->radius;
		// The radius becomes the height, so a sphere of radius 2 has its centre stopped around z =
		// 2, and the corner order makes the normal point up.
		out.push(NExpandedCollision::Triangle(NVec3(6, 0, r), NVec3(-6, 6, r), NVec3(-6, -6, r)));
	}
	return true;
}

bool NCollisionQuad::Intersects(NCollisionInterface*, const NVec3&, NCollisionInterface*)
{
	return false;
}

NAABB NCollisionQuad::GetBoundingAABB()
{
	return NAABB();
}

NAABB NCollisionQuad::GetTraversalAABB(const NVec3&, const NVec3&)
{
	return NAABB();
}
