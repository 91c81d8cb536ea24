#pragma once

#include "EDeletionMode.h"
#include "NDefFileNode.h"
#include "NSerialComponent.h"
#include "NUtilVector.h"

class NEntity;

// How an entity asks to be deleted: a request records its mode and hides the entity at once;
// the application deletes the entity at the end of the game step, after telling the entities
// that follow it. The save remembers an entity deleted for good or for the present run.
class NDeleteComponent : public NSerialComponent
{
	NRTTI_DECLARE(NDeleteComponent, NSerialComponent)

public:
	// The follower told, and the leader that goes.
	typedef void (*DeleteNotifyCallback)(NEntity* follower, NEntity* leader);

	NDeleteComponent() = default;
	// Unlinks this entity from its followers and leaders without telling anyone, so that an
	// entity deleted by any path leaves no list naming it.
	~NDeleteComponent() override;
	NDeleteComponent(const NDeleteComponent&) = delete;
	NDeleteComponent& operator=(const NDeleteComponent&) = delete;

	// Events, then "Dead" = "true" asks for deletion for good.
	void ApplyDefinitionData(const NDefFileNode& node) override;
	NHashedString GetSerialDataTag() override;
	// "Dead" = "true" for mode 3; "HalfDead" = "true" and a copy of the requester's node
	// (unless it was the dummy node) for mode 2; nothing otherwise.
	void CollateSerialData(NDefFileNode& node) override;
	// Ignored while the component is not deletable or for mode 0. A later request replaces the
	// mode, except that a plain deletion never weakens one that the save remembers. Mode 2
	// keeps a copy of the node; the entity's renderables are hidden.
	void TryDelete(EDeletionMode requested, const NDefFileNode& node);

	// Followers must have a deletion component with a callback; others are ignored. A follower
	// added twice is listed, and told, twice.
	void AddFollower(NEntity* follower);
	void RemoveFollower(NEntity* follower);
	// Tells every follower listed now, each entry once, that this entity goes, and unlinks it
	// from its followers and leaders; callbacks may change the lists meanwhile.
	void NotifyFollowers();

	void SetDeleteNotifyCallback(DeleteNotifyCallback callback) { deleteNotifyCallback = callback; }
	DeleteNotifyCallback GetDeleteNotifyCallback() const { return deleteNotifyCallback; }

	NUtilVector<NEntity*> followers;
	// The entities whose followers list holds this one.
	NUtilVector<NEntity*> leaders;
	DeleteNotifyCallback deleteNotifyCallback = nullptr;
	bool deletable = true;
	// The last request accepted; the game step deletes the entity while it is not 0.
	EDeletionMode mode = EDeletionMode_None;
	NDefFileNode halfDeadNode;
};
