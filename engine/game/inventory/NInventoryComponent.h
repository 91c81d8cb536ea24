#pragma once

#include "NSerialComponent.h"
#include "NString.h"
#include "NUtilVector.h"

class NEntity;

// A carrier's stowed items in cycling order, with the position the item in hand came from.
// Cycling puts the item in hand back where it came from and takes out the next one; with up to
// slotCount items stowed the cycle passes through the empty hand, with more it wraps.
class NInventoryComponent : public NSerialComponent
{
	NRTTI_DECLARE(NInventoryComponent, NSerialComponent)

public:
	NInventoryComponent() = default;
	// Stowed items are saved and deleted with the inventory.
	~NInventoryComponent() override;
	NInventoryComponent(const NInventoryComponent&) = delete;
	NInventoryComponent& operator=(const NInventoryComponent&) = delete;

	NHashedString GetSerialDataTag() override;
	// Saves nothing.
	void CollateSerialData(NDefFileNode& node) override;

	// The held list is the carrier's basing children: its first entry is the item in hand.
	void CycleNext(NUtilVector<NEntity*>& held);
	void CyclePrev(NUtilVector<NEntity*>& held);
	void Cycle(NUtilVector<NEntity*>& held, int direction);
	// The carrier threw the item in hand: the hand is empty.
	void ThrewCarried();
	// One line per slot: its number and the stowed item's address, or "Empty".
	NString HACK_GetInvString() const;

	int slotCount = 4;
	// Where the item in hand came from and goes back to; -1 for an empty hand.
	int currentIndex = -1;
	// Owned.
	NUtilVector<NEntity*> carried;

private:
	// The index the hand counts as: one that names no stowed place counts as the empty hand.
	int HandIndex(const NEntity* inHand) const;
	void Stow(NEntity* item, int& index, int direction);
	void TakeOut(int index);
};
