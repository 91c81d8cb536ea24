#pragma once

#include "NHandle.h"
#include "NSerialComponent.h"
#include "NUtilVector.h"
#include "NVec3.h"

class NCollisionResult;
class NEntity;

// Riding on moving bases: the links between a base and the entities riding on it, which the
// base's spatial component carries along. A rider comes to stand on a base by landing on it (or
// by the base rising into it); owners that hold an entity write the links themselves.
class NBasingComponent : public NSerialComponent
{
	NRTTI_DECLARE(NBasingComponent, NSerialComponent)

public:
	// The rider and its base.
	typedef void (*BaseMovedCallback)(NEntity* rider, NEntity* base);

	NBasingComponent() = default;
	// Leaves the base and lets go of the riders without telling anyone: an entity deleted by
	// any path leaves no link naming it.
	~NBasingComponent() override;
	NBasingComponent(const NBasingComponent&) = delete;
	NBasingComponent& operator=(const NBasingComponent&) = delete;

	// Events, then "Role" ("parent" may carry, "child" may ride) and "Impart".
	void ApplyDefinitionData(const NDefFileNode& node) override;
	NHashedString GetSerialDataTag() override;
	// Saves nothing: links are remade by the game step.
	void CollateSerialData(NDefFileNode& node) override;

	// Change only this base's list, running "OnBased" / "OnUnbased" with this component as self
	// and the rider as other; nothing happens for a rider already in (or not in) the list.
	void TryAddChild(NEntity* rider);
	void TryRemoveChild(NEntity* rider);
	// Rides on the entity behind the handle, leaving the present base first. Refused for an
	// entity without the component, one marked for deletion, and this entity itself.
	void TryBaseOn(NHandle base);
	// Leaves the base the entity rides, unless the ride is held and force is false.
	void TryUnbase(bool force);
	// Sets down every entity that rides this one (held ones only when forced); each once, even
	// when the events change the list meanwhile.
	void TryUnbaseChildren(bool force);
	// The rider's callbacks, with this entity and its base, around the base carrying it.
	void PreBaseMoved();
	void PostBaseMoved();

	// One direction of collision basing: the rider may ride, the base may carry and the contact
	// normal is close enough to up. True once those hold, whether or not the base accepted.
	static bool TryBasingCollision(NBasingComponent* rider, NBasingComponent* base, const NVec3& normal);
	// A contact between a mover and a struck body that both have the component: the mover
	// lands on the struck body, or else the struck body is picked up from below.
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
	bool canCarry = false;
	bool canRide = false;
	// On a base: the share of its upward speed that a rider jumping off it takes along.
	float impart = 0.0f;
	BaseMovedCallback postBaseMovedCallback = nullptr;
	BaseMovedCallback preBaseMovedCallback = nullptr;

private:
	// Clears this rider's side of the link and takes it off its base's list (running the base's
	// "OnUnbased"); nothing of this component is touched after the event.
	void LeaveBase();
};
