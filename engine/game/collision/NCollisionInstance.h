#pragma once

#include "CollisionResponse.h"
#include "NCollisionInterface.h"

// What every collision shape shares: the owner's callbacks, the controller that places the shape,
// the response it moves with, its filter type and its enable flag. A shape is in the world collision
// list for exactly its lifetime. With no callbacks a shape neither blocks nor pings anything: owners
// make shapes solid by installing a blocks callback.
class NCollisionInstance : public NCollisionInterface
{
	NRTTI_DECLARE(NCollisionInstance, NCollisionInterface)

public:
	NCollisionInstance();
	~NCollisionInstance() override;
	// A copy would share the owner's callbacks and arrays without being asked for.
	NCollisionInstance(const NCollisionInstance&) = delete;
	NCollisionInstance& operator=(const NCollisionInstance&) = delete;

	// The mask shares a bit with the filter type and the shape is enabled; the flags play no part.
	bool PassesFilters(unsigned int flags, unsigned int mask) override;
	bool IsTracePrimitive() override;
	// False: a shape's geometry follows its controller unless the shape says otherwise.
	bool HasFixedGeometry() override;
	bool PingsOther(NCollisionInterface* other) override;
	bool BlocksOther(NCollisionInterface* other) override;
	// False unless BlocksOther; then the blocks-result callback's answer, true without one.
	bool BlocksOtherResult(NCollisionInterface* other, const NCollisionResult& result) override;

	void SetIHitOtherCallback(ResultCallback callback) override;
	ResultCallback GetIHitOtherCallback() override;
	void SetOtherHitMeCallback(ResultCallback callback) override;
	ResultCallback GetOtherHitMeCallback() override;
	void SetBlocksCallback(PairCallback callback) override;
	PairCallback GetBlocksCallback() override;
	void SetBlocksResultCallback(ResultCallback callback) override;
	ResultCallback GetBlocksResultCallback() override;
	void SetRespondsCallback(PairCallback callback) override;
	PairCallback GetRespondsCallback() override;
	void SetController(NCollisionInterfaceController* newController) override;
	NCollisionInterfaceController* GetController() override;
	void SetCollisionResponseType(CollisionResponse response) override;
	CollisionResponse GetCollisionResponseType() override;
	void SetCollisionFilterType(unsigned int type) override;
	unsigned int GetCollisionFilterType() override;
	void SetCollision(bool enabled) override;

	// The owner's reaction when this shape, moving, hits another; the moving owner calls it.
	ResultCallback iHitOtherCallback = nullptr;
	// The owner's reaction when another shape hits this one; the moving owner calls it.
	ResultCallback otherHitMeCallback = nullptr;
	PairCallback blocksCallback = nullptr;
	ResultCallback blocksResultCallback = nullptr;
	PairCallback respondsCallback = nullptr;
	// Not owned.
	NCollisionInterfaceController* controller = nullptr;
	CollisionResponse responseType = CollisionResponse_Slide;
	unsigned int filterType = 1;
	bool collisionEnabled = true;
};
