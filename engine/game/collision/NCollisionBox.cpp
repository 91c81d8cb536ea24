/*
 * Treats a pair of shapes as one grown rectangle and a single moving point, so a box meeting a box
 * costs no more than a box meeting a point. MoverReach turns the other shape into a half size;
 * ExpandOutline adds it to this box's own and emits four lines, while Intersects compares a
 * position with the same sum through ReachAgainst. Both read the controller's position at the time
 * of the call.
 */
#include "NCollisionBox.h"

#include "NAABB.h"
#include "NCollisionInterfaceController.h"
#include "NCollisionPoint.h"
#include "NExpandedCollision.h"
#include "NUtilVector.h"

bool NCollisionBox::GatherExpandedGeometry(NUtilVector<NExpandedCollision>& out, NCollisionInterface* other,
                                           NCollisionInterface*)
{
	NVec3 added;
	// A shape that MoverReach refuses adds no lines, yet the answer is still true, so callers
	// can't read it as "something was added".
	if (MoverReach(other, added))
	{
		ExpandOutline(out, added);
	}
	return true;
}

void NCollisionBox::ExpandOutline(NUtilVector<NExpandedCollision>& out, const NVec3& moverReach)
{
	if (controller == nullptr)
	{
		return;
	}
	const NVec3 reach = halfExtents + moverReach;
	const NVec3 centre = controller->Position();
	const float z = centre.z + reach.z;
	// The corners run counter-clockwise so that each line's normal faces outwards. Half sizes 2 by
	// 1 and a mover of 1 by 1 around the origin give (-3, -2), (3, -2), (3, 2), (-3, 2); the first
	// line runs along +x and its normal is (0, -1).
	const NVec3 corners[4] = {
	    NVec3(centre.x - reach.x, centre.y - reach.y, z),
	    NVec3(centre.x + reach.x, centre.y - reach.y, z),
	    NVec3(centre.x + reach.x, centre.y + reach.y, z),
	    NVec3(centre.x - reach.x, centre.y + reach.y, z),
	};
	for (int i = 0; i < 4; ++i)
	{
		out.push(NExpandedCollision::Line(corners[i], corners[(i + 1) % 4]));
	}
}

bool NCollisionBox::Intersects(NCollisionInterface* other, const NVec3& otherPosition, NCollisionInterface*)
{
	NVec3 reach;
	if (controller == nullptr || !ReachAgainst(other, reach))
	{
		return false;
	}
	const NVec3 centre = controller->Position();
	// The edges count as touching: with a summed x reach of 3 around 0, a position at x = 3
	// overlaps.
	return otherPosition.x >= centre.x - reach.x && otherPosition.x <= centre.x + reach.x &&
	       otherPosition.y >= centre.y - reach.y && otherPosition.y <= centre.y + reach.y;
}

bool NCollisionBox::ReachAgainst(NCollisionInterface* other, NVec3& reach) const
{
	NVec3 added;
	if (!MoverReach(other, added))
	{
		return false;
	}
	reach = halfExtents + added;
	return true;
}

bool NCollisionBox::MoverReach(NCollisionInterface* mover, NVec3& reach)
{
	if (NCollisionBox* box = Cast<NCollisionBox>(mover))
	{
		reach = box->halfExtents;
		return true;
	}
	reach = NVec3();
	return Cast<NCollisionPoint>(mover) != nullptr;
}

NAABB NCollisionBox::GetBoundingAABB()
{
	return NAABB::Everywhere();
}

NAABB NCollisionBox::GetTraversalAABB(const NVec3&, const NVec3&)
{
	return NAABB::Everywhere();
}
