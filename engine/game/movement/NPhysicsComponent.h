#pragma once

#include "NSerialComponent.h"

class NBasingComponent;
class NCollisionResult;

// Platformer motion on top of the spatial component. So far it holds only the hooks the spatial
// component calls around and inside its swept move, none of which changes anything yet, and the
// bounce count the swept move uses up.
class NPhysicsComponent : public NSerialComponent
{
	NRTTI_DECLARE(NPhysicsComponent, NSerialComponent)

public:
	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;

	// Around the swept move of the body's own motion.
	void PreMove();
	void PostMove();
	// A blocking contact whose surface faces up, and one within 15 degrees of vertical.
	void Land(const NCollisionResult& hit);
	void HitWall(const NCollisionResult& hit);
	// Asked through the spatial component while the body's main shape is the one moving.
	void OverrideCollisionResult(NCollisionResult& hit);
	void OverrideSlideAlphas(float& horizontal, float& vertical, bool fromSweptMove);
	// Whether a mover that struck this body may base on it, or it on the mover.
	bool AllowBasingCollision(NBasingComponent* mover, NBasingComponent* own, const NCollisionResult& hit);

	// Bounces that still halve the body's speed.
	int bouncesLeft = 0;
};
