#pragma once

#include "NCollisionInstance.h"

// A fixed upward-facing triangle of the engine library that sphere movers meet; nothing in the
// engine builds one.
class NCollisionQuad : public NCollisionInstance
{
	NRTTI_DECLARE(NCollisionQuad, NCollisionInstance)

public:
	// Against a sphere, the triangle (6, 0, r), (-6, 6, r), (-6, -6, r) with r the sphere's unscaled
	// radius; nothing against anything else or without a controller.
	bool GatherExpandedGeometry(NUtilVector<NExpandedCollision>& out, NCollisionInterface* other,
	                            NCollisionInterface* mover) override;
	bool Intersects(NCollisionInterface* other, const NVec3& otherPosition,
	                NCollisionInterface* mover) override;
	NAABB GetBoundingAABB() override;
	NAABB GetTraversalAABB(const NVec3& start, const NVec3& end) override;
};
