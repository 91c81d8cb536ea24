#pragma once

#include "NCollisionInstance.h"

// A sphere centred on its controller's position, its radius scaled by the controller's smallest
// scale component.
class NCollisionSphere : public NCollisionInstance
{
	NRTTI_DECLARE(NCollisionSphere, NCollisionInstance)

public:
	// Against another sphere, one sphere of the two scaled radii added; nothing against a box (the
	// box decides) or anything else.
	bool GatherExpandedGeometry(NUtilVector<NExpandedCollision>& out, NCollisionInterface* other,
	                            NCollisionInterface* mover) override;
	// A sphere never reports an overlap itself.
	bool Intersects(NCollisionInterface* other, const NVec3& otherPosition,
	                NCollisionInterface* mover) override;
	NAABB GetBoundingAABB() override;
	// The scaled sphere at both ends of the move.
	NAABB GetTraversalAABB(const NVec3& start, const NVec3& end) override;

	// The radius times the smallest component of the controller's scale; the radius alone without one.
	float GetScaledRadius();

	float radius = 0.0f;
};
