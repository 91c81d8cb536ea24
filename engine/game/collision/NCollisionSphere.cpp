/*
 * Reduces a sphere meeting a sphere to a point meeting one larger sphere, and passes a box query
 * on to the box. GetScaledRadius supplies the size for the geometry and both bounds, so they agree
 * on the controller's current scale.
 */
#include "NCollisionSphere.h"

#include <algorithm>

#include "NAABB.h"
#include "NCollisionBox.h"
#include "NCollisionInterfaceController.h"
#include "NExpandedCollision.h"
#include "NUtilVector.h"

bool NCollisionSphere::GatherExpandedGeometry(NUtilVector<NExpandedCollision>& out,
                                              NCollisionInterface* other, NCollisionInterface* mover)
{
	if (Cast<NCollisionBox>(other) != nullptr)
	{
		return other->GatherExpandedGeometry(out, this, mover);
	}
	if (NCollisionSphere* sphere = Cast<NCollisionSphere>(other))
	{
		const NVec3 centre = controller != nullptr ? controller->GetPosition() : NVec3();
		// Scaled radii of 1 and 2 give a sphere of radius 3, which the other sphere's centre is
		// swept against.
		out.push(NExpandedCollision::Sphere(centre, GetScaledRadius() + sphere->GetScaledRadius()));
	}
	return true;
}

bool NCollisionSphere::Intersects(NCollisionInterface*, const NVec3&, NCollisionInterface*)
{
	return false;
}

NAABB NCollisionSphere::GetBoundingAABB()
{
	const float reach = GetScaledRadius();
	// The box lies around the origin: the controller's position isn't added.
	return NAABB(NVec3(-reach, -reach, -reach), NVec3(reach, reach, reach));
}

NAABB NCollisionSphere::GetTraversalAABB(const NVec3& start, const NVec3& end)
{
	const float reach = GetScaledRadius();
	const NVec3 grow(reach, reach, reach);
	NAABB box = NAABB::Inverted();
	// The low and high corners at both ends are enough to span the move: from x = 0 to x = 5 with
	// a reach of 1, the box runs from -1 to 6.
	for (const NVec3& point : {start - grow, end - grow, start + grow, end + grow})
	{
		box.Enclose(point);
	}
	return box;
}

float NCollisionSphere::GetScaledRadius()
{
	if (controller == nullptr)
	{
		return radius;
	}
	const NVec3 scale = controller->GetScale();
	// One factor keeps the shape a sphere under uneven scale: radius 4 at scale (2, 3, 0.5) gives
	// 2.
	return radius * std::min({scale.x, scale.y, scale.z});
}
