#pragma once

#include "NCollisionInstance.h"
#include "NVec3.h"

// A box centred on its controller's position; overlaps and outlines are taken in the XY plane.
class NCollisionBox : public NCollisionInstance
{
	NRTTI_DECLARE(NCollisionBox, NCollisionInstance)

public:
	// Against another box, the outline of the two added together; against a point, its own outline;
	// nothing against anything else or without a controller. The outline's four lines face outwards.
	bool GatherExpandedGeometry(NUtilVector<NExpandedCollision>& out, NCollisionInterface* other,
	                            NCollisionInterface* mover) override;
	// Another box or a point at otherPosition touching or inside this box; false without a controller.
	bool Intersects(NCollisionInterface* other, const NVec3& otherPosition,
	                NCollisionInterface* mover) override;
	// The box is never culled, whatever its size.
	NAABB GetBoundingAABB() override;
	NAABB GetTraversalAABB(const NVec3& start, const NVec3& end) override;

	// What a mover adds to a box's half size when the box expands against it: its own half size
	// for a box, nothing for a point. False for any other shape, which meets no box.
	static bool MoverReach(NCollisionInterface* mover, NVec3& reach);
	// Appends the outline against a mover of that reach (as MoverReach gives it); nothing without a
	// controller. For a caller that already knows the mover's reach.
	void ExpandOutline(NUtilVector<NExpandedCollision>& out, const NVec3& moverReach);

	NVec3 halfExtents;

private:
	// How far from the centre, per axis, the other shape's reference point meets this box: the two
	// boxes' half sizes added, or this box's alone for a point. False for any other shape.
	bool ReachAgainst(NCollisionInterface* other, NVec3& reach) const;
};
