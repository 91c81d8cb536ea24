#pragma once

#include "NCachedControlString.h"
#include "NHandle.h"
#include "NSerialComponent.h"

class NEntity;

// The game's interaction component, in two roles. On the player it is the searcher: each game step
// it takes as its target the entity behind the first shape, in the world's list, that overlaps its
// probe and carries a door component of its own (no nearest, no facing), draws the "Enter" prompt
// over it and enters it on the player's "Enter". On any other entity (the creation tag "Door") it
// makes the entity enterable: entering runs its callback, then its "OnFrobbed" event.
class DoorComponent : public NSerialComponent
{
	NRTTI_DECLARE(DoorComponent, NSerialComponent)

public:
	typedef bool (*CanFrobCallback)(NEntity* owner, NHandle candidate);
	typedef bool (*CanBeFrobbedByCallback)(NEntity* owner, NHandle searcher);
	typedef void (*OnFrobbedCallback)(NEntity* owner, NHandle searcher);

	// Every filter bit but 0x2, 0x10 and 0x800.
	static const unsigned int DEFAULT_FILTER_MASK = 0xFFFFF7EDu;

	NHashedString GetSerialDataTag() override;
	// Saves nothing: what must outlive a save lives in the entity's variables.
	void CollateSerialData(NDefFileNode& node) override;

	virtual void SetCanFrobCallback(CanFrobCallback callback);
	virtual CanFrobCallback GetCanFrobCallback();
	virtual void SetCanBeFrobbedByCallback(CanBeFrobbedByCallback callback);
	virtual CanBeFrobbedByCallback GetCanBeFrobbedByCallback();
	virtual void SetOnFrobbedCallback(OnFrobbedCallback callback);
	virtual OnFrobbedCallback GetOnFrobbedCallback();

	bool CanFrob(NHandle candidate);
	bool CanBeFrobbedBy(NHandle searcher);
	// The reaction: the callback, then, while this door still stands, "OnFrobbed" with the searcher
	// as the other handle. Nothing of the door is read after either, which may delete it.
	void FrobbedBy(NHandle searcher);
	// The entity behind the first shape the probe, placed where the owner stands this step, overlaps
	// (filter type sharing a bit with the mask), when it has a door component and neither side
	// vetoes; else the null handle. The owner needs collision, spatial and facing components.
	NHandle FindBestFrobbable();
	// target = FindBestFrobbable().
	void Update();
	// Enters the target; whether it still resolved.
	bool Frob();
	// The prompt 24 pixels above the target's render position in the 256 x 224 view around the
	// owner's camera.
	void Render();

	NHashedString probeName;
	unsigned int filterMask = DEFAULT_FILTER_MASK;
	NHandle target;
	NCachedControlString prompt;
	CanFrobCallback canFrobCallback = nullptr;
	CanBeFrobbedByCallback canBeFrobbedByCallback = nullptr;
	OnFrobbedCallback onFrobbedCallback = nullptr;

private:
	NHandle OwnerHandle() const;
};
