#pragma once

#include "NRTTIBase.h"

class NAABB;
class NCollisionInterfaceController;
class NCollisionResult;
class NExpandedCollision;
class NVec3;
template <typename T> class NUtilVector;
enum CollisionResponse : int;

// A collision shape as the world collision list sees it. The shapes themselves, with the list,
// belong to the game library; this base lives here so that Resolve can walk from a shape to the
// object that owns it.
class NCollisionInterface : public NRTTIBase
{
	NRTTI_DECLARE(NCollisionInterface, NRTTIBase)

public:
	// Owner reactions to a contact and the answer to BlocksOtherResult: (self, other, contact).
	using ResultCallback = bool (*)(NCollisionInterface* self, NCollisionInterface* other,
	                                const NCollisionResult& result);
	// The answers to BlocksOther and PingsOther: (self, other).
	using PairCallback = bool (*)(NCollisionInterface* self, NCollisionInterface* other);

	// Appends the primitives of this shape expanded by the other shape, so that the mover shrinks
	// to its reference point; false only when there is nothing to test at all.
	virtual bool GatherExpandedGeometry(NUtilVector<NExpandedCollision>& out, NCollisionInterface* other,
	                                    NCollisionInterface* mover) = 0;
	virtual bool PassesFilters(unsigned int flags, unsigned int mask) = 0;
	// Whether the other shape placed at otherPosition overlaps this one.
	virtual bool Intersects(NCollisionInterface* other, const NVec3& otherPosition,
	                        NCollisionInterface* mover) = 0;
	// Local to the shape's position.
	virtual NAABB GetBoundingAABB() = 0;
	// The box this shape covers when moving from start to end.
	virtual NAABB GetTraversalAABB(const NVec3& start, const NVec3& end) = 0;
	// A shape without a controller: it can move through queries but is never met by one.
	virtual bool IsTracePrimitive() = 0;
	// Whether the geometry the shape expands into depends on nothing but the mover's reach (a
	// box's half size, a point's none) for the shape's whole life, so that sweeps may keep it.
	virtual bool HasFixedGeometry() = 0;
	virtual bool PingsOther(NCollisionInterface* other) = 0;
	virtual bool BlocksOther(NCollisionInterface* other) = 0;
	virtual bool BlocksOtherResult(NCollisionInterface* other, const NCollisionResult& result) = 0;
	virtual void SetIHitOtherCallback(ResultCallback callback) = 0;
	virtual ResultCallback GetIHitOtherCallback() = 0;
	virtual void SetOtherHitMeCallback(ResultCallback callback) = 0;
	virtual ResultCallback GetOtherHitMeCallback() = 0;
	virtual void SetBlocksCallback(PairCallback callback) = 0;
	virtual PairCallback GetBlocksCallback() = 0;
	virtual void SetBlocksResultCallback(ResultCallback callback) = 0;
	virtual ResultCallback GetBlocksResultCallback() = 0;
	virtual void SetRespondsCallback(PairCallback callback) = 0;
	virtual PairCallback GetRespondsCallback() = 0;
	virtual void SetController(NCollisionInterfaceController* controller) = 0;
	// The shape's controller, or null when none is set.
	virtual NCollisionInterfaceController* GetController() = 0;
	virtual void SetCollisionResponseType(CollisionResponse response) = 0;
	virtual CollisionResponse GetCollisionResponseType() = 0;
	virtual void SetCollisionFilterType(unsigned int filterType) = 0;
	virtual unsigned int GetCollisionFilterType() = 0;
	virtual void SetCollision(bool enabled) = 0;
};
