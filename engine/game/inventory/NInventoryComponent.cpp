/*
 * Cycles a carrier's items between the hand and an ordered list of stowed ones. Cycle first stows
 * the item in hand, then steps the index and takes out the item found there, or stops with an
 * empty hand. currentIndex links one call to the next by remembering the gap that the item in hand
 * left in the list.
 */
#include "NInventoryComponent.h"

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "NEntity.h"
#include "NEntityFactory.h"
#include "NPickupComponent.h"

NInventoryComponent::~NInventoryComponent()
{
	for (NEntity* item : carried)
	{
		// Saved first, while the entity still exists. The item in hand is not in this list and is
		// left alone.
		NEntityFactory::SaveEntity(item);
		delete item;
	}
}

NHashedString NInventoryComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Inventory");
	return Tag;
}

void NInventoryComponent::CollateSerialData(NDefFileNode&) {}

void NInventoryComponent::CycleNext(NUtilVector<NEntity*>& held)
{
	Cycle(held, 1);
}

void NInventoryComponent::CyclePrev(NUtilVector<NEntity*>& held)
{
	Cycle(held, -1);
}

void NInventoryComponent::Cycle(NUtilVector<NEntity*>& held, int direction)
{
	// Read before stowing, which unbases the item and so may change the held list.
	NEntity* const inHand = held.count > 0 ? held[0] : nullptr;
	int index = HandIndex(inHand);
	if (inHand != nullptr)
	{
		Stow(inHand, index, direction);
	}
	const int stowed = (int)carried.count;
	currentIndex = -1;
	if (stowed == 0 && index < 0)
	{
		return;
	}
	if (index < 0)
	{
		if (inHand != nullptr)
		{
			// An item that had no place of its own was just stowed, and the cycle rests on the
			// empty hand.
			return;
		}
		// From an empty hand, forward starts at the first item and backward at the last.
		index = direction > 0 ? 0 : stowed - 1;
	}
	else
	{
		// With B, C, A stowed and B just put back at 0, forward takes C at 1. After A at 2 the
		// index becomes 3, and with 4 slots the hand stays empty.
		index += direction;
		// With no more than slotCount stowed the empty hand lies between the last and the first.
		if ((index < 0 || index >= stowed) && stowed <= slotCount)
		{
			return;
		}
		index = index < 0 ? stowed - 1 : (index >= stowed ? 0 : index);
	}
	TakeOut(index);
}

void NInventoryComponent::ThrewCarried()
{
	currentIndex = -1;
}

NString NInventoryComponent::HACK_GetInvString() const
{
	NString text;
	for (int slot = 0; slot < slotCount; ++slot)
	{
		char line[64];
		if (slot < (int)carried.count)
		{
			// Items stowed beyond slotCount are not listed.
			snprintf(line, sizeof(line), "\n%d [0x%08" PRIxPTR "]", slot, (uintptr_t)carried[slot]);
		}
		else
		{
			snprintf(line, sizeof(line), "\n%d [Empty]", slot);
		}
		text += line;
	}
	return text;
}

int NInventoryComponent::HandIndex(const NEntity* inHand) const
{
	const int stowed = (int)carried.count;
	// An item in hand may go back one past the last place; an empty hand names no place.
	const int lastPlace = inHand != nullptr ? stowed : stowed - 1;
	return currentIndex >= 0 && currentIndex <= lastPlace ? currentIndex : -1;
}

void NInventoryComponent::Stow(NEntity* item, int& index, int direction)
{
	if (NPickupComponent* pickup = Resolve<NPickupComponent>(item))
	{
		pickup->SentToInventoryBy(owner);
	}
	const int stowed = (int)carried.count;
	int place = std::min(index, stowed);
	if (index < 0)
	{
		place = direction > 0 ? stowed : 0;
	}
	carried.insert(item, (unsigned)place);
	if (index < 0 && (int)carried.count > slotCount)
	{
		index = direction > 0 ? 0 : (int)carried.count - 1;
	}
}

void NInventoryComponent::TakeOut(int index)
{
	NEntity* const item = carried[(unsigned)index];
	// Removing the item hands its ownership out of the list, and inserting it at the same index
	// later restores the order.
	carried.erase((unsigned)index);
	currentIndex = index;
	if (NPickupComponent* pickup = Resolve<NPickupComponent>(item))
	{
		pickup->RetrievedFromInventoryBy(owner);
	}
}
