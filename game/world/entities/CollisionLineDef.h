#pragma once

#include "NCollisionInstance.h"
#include "NVec3.h"

class NCollisionInterfaceController;
struct HalcyraLineDef;

// One compiled collision segment of the current room, owned by the static world entity's collision
// component and placed by its spatial component. Its type decides whom it blocks and whom it only
// pings: solid types block everything, deadly lines everything but the player, one-way lines the
// player only while it is not dropping through, and water lines nobody.
class CollisionLineDef : public NCollisionInstance
{
	NRTTI_DECLARE(CollisionLineDef, NCollisionInstance)

public:
	// Water and deadly lines are inset a quarter tile, so that touching them takes a step into the
	// cell rather than a brush against its edge.
	static constexpr float INSET = 2.0f;

	CollisionLineDef(const HalcyraLineDef& line, NCollisionInterfaceController* placer);

	// Made over as a new line would be built, with a new handle; the caller lists it again in the
	// world collision list (NGameOctree::MoveToEnd), which then forgets what it knew of its geometry.
	void Rebuild(const HalcyraLineDef& line, NCollisionInterfaceController* placer);

	// A box meets the line moved out by its extent along the normal and lengthened by it at both
	// ends (moved in and shortened for the water surface); a point meets the line itself; any
	// other shape, or none, nothing. True in every case.
	bool GatherExpandedGeometry(NUtilVector<NExpandedCollision>& out, NCollisionInterface* other,
	                            NCollisionInterface* mover) override;
	bool Intersects(NCollisionInterface* other, const NVec3& otherPosition,
	                NCollisionInterface* mover) override;
	// True: the ends never move after construction, and a line is met wherever its controller is.
	bool HasFixedGeometry() override;
	// Every query and sweep considers every line.
	NAABB GetBoundingAABB() override;
	NAABB GetTraversalAABB(const NVec3& start, const NVec3& end) override;
	bool PingsOther(NCollisionInterface* other) override;
	bool BlocksOther(NCollisionInterface* other) override;
	bool BlocksOtherResult(NCollisionInterface* other, const NCollisionResult& result) override;
	// A line takes part in every single-mask query.
	bool PassesFilters(unsigned int mask);
	using NCollisionInstance::PassesFilters;

	// The reaction when another shape hits the line: none.
	static bool OnHitByOther(NCollisionInterface* self, NCollisionInterface* other,
	                         const NCollisionResult& result);

	NVec3 first;
	NVec3 second;
	int lineType = 0;

private:
	// The unit vector from the first to the second endpoint; zero for a line of no length.
	NVec3 Direction() const;
	// Everything the shape is, from the segment and the placer.
	void Place(const HalcyraLineDef& line, NCollisionInterfaceController* placer);
	// The one rule behind the three queries.
	bool Answers(NCollisionInterface* other, bool blocking, bool resultBased) const;

	// Direction() of the ends as built, which never move after: every sweep of every mover expands
	// the line along it.
	NVec3 direction;
};
