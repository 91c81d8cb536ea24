#pragma once

#include "NCollisionInstance.h"

// A point at its controller's position: probes and look-aheads.
class NCollisionPoint : public NCollisionInstance
{
	NRTTI_DECLARE(NCollisionPoint, NCollisionInstance)

public:
	// Nothing to test against another point (false); otherwise whatever the other shape expands into
	// against a point.
	bool GatherExpandedGeometry(NUtilVector<NExpandedCollision>& out, NCollisionInterface* other,
	                            NCollisionInterface* mover) override;
	// A point never reports an overlap itself.
	bool Intersects(NCollisionInterface* other, const NVec3& otherPosition,
	                NCollisionInterface* mover) override;
	// The point is never culled.
	NAABB GetBoundingAABB() override;
	NAABB GetTraversalAABB(const NVec3& start, const NVec3& end) override;
};
