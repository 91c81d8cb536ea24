#pragma once

#include "NSerialComponent.h"
#include "NUtilVector.h"
#include "NVec3.h"

class NCollisionResult;
class NEntity;

// Riding on moving bases: the links between a base and the entities riding on it, which the
// base's spatial component carries along. Nothing bases by contact yet and leaving a base does
// nothing; owners that hold an entity write the links themselves.
class NBasingComponent : public NSerialComponent
{
	NRTTI_DECLARE(NBasingComponent, NSerialComponent)

public:
	// The rider and its base.
	typedef void (*BaseMovedCallback)(NEntity* rider, NEntity* base);

	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;

	// Leaves the base the entity rides, unless the ride is held and force is false.
	void TryUnbase(bool force);
	// Sets down every entity that rides this one.
	void TryUnbaseChildren(bool force);
	// The rider's callbacks, with this entity and its base, around the base carrying it.
	void PreBaseMoved();
	void PostBaseMoved();

	// A contact between a mover and a struck body that both have the component: whether one of
	// them came to ride on the other.
	static bool ResolveBasingCollision(NBasingComponent* mover, NBasingComponent* struck,
	                                   const NCollisionResult& hit);

	// The entities riding on this one, in the order they joined.
	NUtilVector<NEntity*> children;
	// The base this entity rides on.
	NEntity* parent = nullptr;
	// Held by the base rather than standing on it: carried rigidly and pulled towards
	// attachOffset's distance from the base.
	bool attached = false;
	NVec3 attachOffset;
	// On a base: the share of its upward speed that a rider jumping off it takes along.
	float impart = 0.0f;
	BaseMovedCallback preBaseMovedCallback = nullptr;
	BaseMovedCallback postBaseMovedCallback = nullptr;
};
