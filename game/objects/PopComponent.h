#pragma once

#include "NCollisionInterface.h"
#include "NSerialComponent.h"

class NCollisionResult;

// A block that pops into view when a body strikes it from below: until then it is not drawn and
// other bodies pass through it, but a hit against its underside is blocked, pops it and runs its
// "OnPop" event; popped, it is drawn and solid for good. The popped state is the entity variable
// "POPCOMPVIS", so it lasts as long as the entity's saved variables do. The block's main shape
// must be a blocker by its collision definition.
class PopComponent : public NSerialComponent
{
	NRTTI_DECLARE(PopComponent, NSerialComponent)

public:
	// Shows the block as popped or not, and makes its main shape answer the pop's blocks test and
	// pop at a strike from below.
	void PostLoad() override;
	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;

	// "POPCOMPVIS", created false when missing; false without a data component, so such a block
	// pops again at every strike from below.
	bool IsVisible();
	// Sets "POPCOMPVIS", shows the block and runs "OnPop" with this component as self.
	void Pop();

	// The blocks test of the block's main shape: a popped block blocks every hit, an unpopped one
	// only a hit on its underside (the hit normal more than 45 degrees against world up).
	static bool BlocksOtherResult(NCollisionInterface* self, NCollisionInterface* other, const NCollisionResult& hit);
	// The main shape's reaction to a body that hit it: the pop, when it was struck from below,
	// then the shape's own reaction. It runs where a swept move reports its contacts, after the
	// collision query, so an "OnPop" may build and delete entities as touch events do.
	static bool OnHitBy(NCollisionInterface* self, NCollisionInterface* other, const NCollisionResult& hit);

private:
	static PopComponent* Of(NCollisionInterface* shape);
	static bool StruckFromBelow(const NCollisionResult& hit);

	// The main shape's reaction before this component took its place.
	NCollisionInterface::ResultCallback shapeReaction = nullptr;
};
