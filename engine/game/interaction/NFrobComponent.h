#pragma once

#include "NCachedControlString.h"
#include "NHandle.h"
#include "NSerialComponent.h"

class NEntity;

// Interaction on both sides: the frobber's component (the player's) finds the first thing ahead of
// it that it may interact with and draws the "Interact" prompt over it; the target's component
// gives the prompt's offset, may veto, and reacts through its callback and "OnFrobbed".
class NFrobComponent : public NSerialComponent
{
	NRTTI_DECLARE(NFrobComponent, NSerialComponent)

public:
	typedef bool (*CanFrobCallback)(NEntity* owner, NHandle candidate);
	typedef bool (*CanBeFrobbedByCallback)(NEntity* owner, NHandle frobber);
	typedef void (*OnFrobbedCallback)(NEntity* owner, NHandle frobber);

	// Every filter bit but 0x2, 0x10 and 0x800.
	static const unsigned int DEFAULT_FILTER_MASK = 0xFFFFF7EDu;

	// The events, then "Offset" when present (not a number reads 0).
	void ApplyDefinitionData(const NDefFileNode& node) override;
	NHashedString GetSerialDataTag() override;
	// Saves nothing.
	void CollateSerialData(NDefFileNode& node) override;

	virtual void SetCanFrobCallback(CanFrobCallback callback);
	virtual CanFrobCallback GetCanFrobCallback();
	virtual void SetCanBeFrobbedByCallback(CanBeFrobbedByCallback callback);
	virtual CanBeFrobbedByCallback GetCanBeFrobbedByCallback();
	virtual void SetOnFrobbedCallback(OnFrobbedCallback callback);
	virtual OnFrobbedCallback GetOnFrobbedCallback();

	// target = FindBestFrobbable().
	void Update();
	// The entity behind the first shape met by the sweep along the facing (or, when the sweep
	// runs clear, overlapping the primitive at its start), when it carries an interaction
	// component and neither side vetoes; else the null handle. Later shapes are never examined.
	NHandle FindBestFrobbable();
	// Runs the target's reaction with this owner as the frobber; whether the target still resolves.
	bool Frob();
	// The reaction: the callback, then "OnFrobbed" with the frobber as the other handle.
	void FrobbedBy(NHandle frobber);
	bool CanFrob(NHandle candidate);
	bool CanBeFrobbedBy(NHandle frobber);
	// The prompt over the target, centred on its render position (plus the target's offset, 16
	// pixels up) in the 256 x 224 view around the owner's camera, white on a black shadow.
	void Render();

	float reach = 1.0f;
	// The null name sweeps the owner's main primitive.
	NHashedString sweepPrimitiveName;
	// Screen pixels, downwards.
	float promptOffset = 0.0f;
	NHandle target;
	NCachedControlString prompt;
	unsigned int filterMask = DEFAULT_FILTER_MASK;
	CanFrobCallback canFrobCallback = nullptr;
	CanBeFrobbedByCallback canBeFrobbedByCallback = nullptr;
	OnFrobbedCallback onFrobbedCallback = nullptr;

private:
	NHandle OwnerHandle() const;
};
