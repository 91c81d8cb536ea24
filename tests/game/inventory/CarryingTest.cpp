/*
 * Takes items through pickup, throw, stowing and cycling, and checks where each step leaves them.
 * The item in hand is the first child of the carrier's basing component, a stowed one is in the
 * inventory's carried list, and currentIndex holds the place the held item came from, or -1. The
 * fixture builds the carrier and puts items into the world list; the tests then drive the pickup
 * component or the inventory and compare the outcome, often as one short line of letters. Hand,
 * stowed list and index have to change together, which is why that line shows the three at once.
 */
#include <string>
#include <vector>

#include "NActorEntity.h"
#include "NBasingComponent.h"
#include "NDefaultActionCallbacks.h"
#include "NInventoryComponent.h"
#include "NPhysicsComponent.h"
#include "NPickupComponent.h"
#include "NSerialResource.h"
#include "NSpatialComponent.h"
#include "SoundWorld.h"

namespace
{
// The attach offset expected after a pickup: 1.8 straight up from the carrier's origin.
const NVec3 HeldOffset(0.0f, 0.0f, 1.8f);

// An item that ticks itself, as the game's actors do.
class TickingItem : public NActorEntity
{
	NRTTI_DECLARE(TickingItem, NActorEntity)

public:
	// The ticks do nothing, because the test that uses this item reads its suppress flag and not
	// the effect of a tick.
	void Tick_CalcUpdate(float, unsigned char) override {}
	void Tick_CommitUpdate(float, unsigned char) override {}
	bool SetParam(NShaderParamMapping*, NHashedString, NShaderParamInformant*) override { return false; }
};

// A carrier at the origin with an inventory, and items from definitions in the world (the
// application's dynamic entity list), with the "Pickup" and "Throw" sounds loaded.
class Carrying : public SoundWorld
{
protected:
	Carrying()
	{
		LoadSounds({"Pickup", "Throw"});
		carrier = Body(At(NVec3()) + "<Basing Role='parent'/><Inventory/>");
		inventory = carrier->GetComponent<NInventoryComponent>();
	}
	~Carrying() override
	{
		// The test's items are deleted with the test, not by the inventory.
		if (inventory != nullptr)
		{
			inventory->carried.clear();
		}
		game.dynamicEntities.clear();
	}

	DrivenBody* Item(const NVec3& position, const std::string& more = "")
	{
		// The child role pairs with the carrier's parent role, so the item can be based on it. The
		// extra text adds further definitions, such as a box or a GUID.
		DrivenBody* item = Body(At(position) + "<Basing Role='child'/><Physics/><Pickup/>" + more);
		game.dynamicEntities.push(item);
		return item;
	}
	static NPickupComponent* Pickup(NEntity* item) { return item->GetComponent<NPickupComponent>(); }
	static NBasingComponent* Basing(NEntity* entity) { return entity->GetComponent<NBasingComponent>(); }
	// A reference to the live child list, so a basing change made by a pickup, throw or cycle
	// shows here at once.
	NUtilVector<NEntity*>& Held() { return Basing(carrier)->children; }
	NEntity* InHand() { return Held().count > 0 ? Held()[0] : nullptr; }

	bool InWorld(NEntity* item)
	{
		for (NEntity* entity : game.dynamicEntities)
		{
			if (entity == item)
			{
				return true;
			}
		}
		return false;
	}

	// Held by the carrier, the way a pickup leaves it.
	void ExpectHeld(DrivenBody* item)
	{
		EXPECT_EQ(Basing(item)->parent, carrier);
		EXPECT_TRUE(Basing(item)->attached);
		EXPECT_EQ(Basing(item)->attachOffset, HeldOffset);
		EXPECT_EQ(InHand(), item);
		EXPECT_TRUE(InWorld(item));
	}

	// The item in hand and the stowed ones, as letters.
	std::string State(const std::vector<DrivenBody*>& items)
	{
		// The letter is the item's place in the given vector: 0 is A, 1 is B. An entity outside
		// the vector becomes "?", so a stray one shows up in the comparison.
		auto letter = [&](NEntity* entity)
		{
			for (size_t i = 0; i < items.size(); ++i)
			{
				if (items[i] == entity)
				{
					return std::string(1, (char)('A' + i));
				}
			}
			return std::string("?");
		};
		// "A | B @0" reads: A in hand, B stowed, and A came from place 0. An empty hand is "-", as
		// in "- | A B @-1".
		std::string text = InHand() != nullptr ? letter(InHand()) : "-";
		text += " |";
		for (NEntity* entity : inventory->carried)
		{
			text += " " + letter(entity);
		}
		return text + " @" + std::to_string(inventory->currentIndex);
	}

	DrivenBody* carrier = nullptr;
	// Belongs to the carrier. A test that deletes the carrier must set this to null, since the
	// destructor would otherwise reach into a deleted component.
	NInventoryComponent* inventory = nullptr;
};
} // namespace

TEST_F(Carrying, APickupHoldsTheItemAboveTheCarrierWithItsSound)
{
	DrivenBody* item = Item(NVec3(2.0f, 0.0f, 0.0f));
	// The item is moving when it is taken, so the check for rest below covers an item caught in
	// motion.
	item->Velocity() = NVec3(1.0f, 0.0f, 0.0f);
	Pickup(item)->PickedUpBy(carrier);
	ExpectHeld(item);
	EXPECT_TRUE(item->GetComponent<NPhysicsComponent>()->atRest);
	const std::vector<Voice> heard = NewVoices();
	ASSERT_EQ(heard.size(), 1u);
	EXPECT_EQ(heard[0].name, "Pickup");
	EXPECT_FLOAT_EQ(heard[0].volume, 0.8f);

	// Picked up again: listed once.
	Later();
	Pickup(item)->PickedUpBy(carrier);
	EXPECT_EQ(Held().count, 1u);
}

TEST_F(Carrying, AnItemRidingAnotherBaseLeavesItWhenPickedUp)
{
	DrivenBody* platform = Body(At(NVec3(5.0f, 0.0f, 0.0f)) + "<Basing Role='parent'/>");
	DrivenBody* item = Item(NVec3(5.0f, 0.0f, 1.0f));
	// Basing is recorded on both sides, as the item's parent and in the base's children. A pickup
	// has to undo the platform's side too, or the item would be listed by two bases.
	Basing(item)->TryBaseOn(platform->GetHandle());
	ASSERT_EQ(Basing(platform)->children.count, 1u);
	Pickup(item)->PickedUpBy(carrier);
	EXPECT_EQ(Basing(platform)->children.count, 0u) << "the platform no longer lists what it does not carry";
	ExpectHeld(item);
}

TEST_F(Carrying, WithoutACarrierOrItsComponentsOnlyTheItemsOwnStepsRun)
{
	// A touch gives no carrier: the item is not held by anyone, but the pickup still sounds.
	DrivenBody* touched = Item(NVec3(1.0f, 0.0f, 0.0f));
	Pickup(touched)->PickedUpBy(nullptr);
	EXPECT_EQ(Basing(touched)->parent, nullptr);
	EXPECT_FALSE(Basing(touched)->attached);
	EXPECT_TRUE(touched->GetComponent<NPhysicsComponent>()->atRest);
	EXPECT_EQ(NewVoices().size(), 1u);

	// A carrier that cannot carry leaves the item where it was.
	DrivenBody* bare = Body(At(NVec3()));
	Later();
	Pickup(touched)->PickedUpBy(bare);
	EXPECT_EQ(Basing(touched)->parent, nullptr);

	// An item of nothing but the pickup component, thrown by a thrower of nothing.
	DrivenBody* lone = Body("<Pickup/>");
	Later();
	// This item has no basing, physics or spatial component, so each of the four steps must get by
	// without them, and the carrier's child list stays empty.
	Pickup(lone)->PickedUpBy(carrier);
	Pickup(lone)->ThrownBy(bare, 2.0f);
	Pickup(lone)->SentToInventoryBy(carrier);
	Pickup(lone)->RetrievedFromInventoryBy(nullptr);
	EXPECT_EQ(Held().count, 0u);
}

TEST_F(Carrying, AThrowLeavesTheHandsAlongTheThrowersFacing)
{
	DrivenBody* item = Item(NVec3());
	Pickup(item)->PickedUpBy(carrier);
	// Places the item at the held height by hand, which gives the throw a known start: the z of
	// 1.9 expected below is this 1.8 raised by 0.1.
	item->Position() = NVec3(0.0f, 0.0f, 1.8f);
	// Takes the pickup's voice out of the way, so that the list read after the throw holds one
	// entry.
	NewVoices();
	Later();
	Pickup(item)->ThrownBy(carrier, 2.0f);
	// A strength of 2 gives 6 along x, the carrier's facing, and 3 upwards.
	EXPECT_EQ(item->Velocity(), NVec3(6.0f, 0.0f, 3.0f));
	EXPECT_FLOAT_EQ(item->Position().z, 1.9f);
	// The previous state must move with the item, or the two positions would differ by the lift of
	// 0.1.
	EXPECT_EQ(item->Spatial()->previousState.position, item->Position());
	EXPECT_EQ(Basing(item)->parent, nullptr);
	EXPECT_EQ(Held().count, 0u);
	NPhysicsComponent* physics = item->GetComponent<NPhysicsComponent>();
	EXPECT_EQ(physics->bouncesLeft, 1);
	EXPECT_FALSE(physics->atRest);
	const std::vector<Voice> heard = NewVoices();
	ASSERT_EQ(heard.size(), 1u);
	EXPECT_EQ(heard[0].name, "Throw");
	EXPECT_FLOAT_EQ(heard[0].volume, 0.45f);
}

TEST_F(Carrying, StowedItemsLeaveTheWorldAndComeBackIntoTheHandsInFrontOfTheCarrier)
{
	DrivenBody* item = Item(NVec3(3.0f, 4.0f, 0.5f));
	Pickup(item)->PickedUpBy(carrier);
	inventory->CycleNext(Held());
	EXPECT_EQ(State({item}), "- | A @-1");
	// Stowing keeps x and y and sets z to 10000. The item is also out of the world list and has no
	// parent.
	EXPECT_EQ(item->Position(), NVec3(3.0f, 4.0f, 10000.0f));
	EXPECT_FALSE(InWorld(item));
	EXPECT_EQ(Basing(item)->parent, nullptr);

	// The carrier moves while the item is stowed, so the new place must come from where the
	// carrier is now: (1, 1, 0) plus 1 along x is (2, 1, 0), with nothing left of the height of
	// 10000.
	carrier->Position() = NVec3(1.0f, 1.0f, 0.0f);
	inventory->CycleNext(Held());
	EXPECT_EQ(State({item}), "A | @0");
	EXPECT_EQ(item->Position(), NVec3(2.0f, 1.0f, 0.0f));
	ExpectHeld(item);
}

TEST_F(Carrying, CyclingPassesThroughTheEmptyHandUpToFourStowedAndWrapsBeyond)
{
	// A heldFrom of -2 leaves the hand empty. The index after "@" is the gap the held item left:
	// in "B | A C D E @1", B came from between A and C. With up to four items stowed the empty
	// hand is one of the stops; a fifth makes the cycle skip it.
	const struct
	{
		const char* what;
		int stowed;   // items stowed first, in order
		int heldFrom; // -1: the last item picked up from the world; else taken from that place
		int direction;
		const char* after;
	} cases[] = {
	    {"nothing at all", 0, -2, 1, "- | @-1"},
	    {"empty hand, next", 2, -2, 1, "A | B @0"},
	    {"empty hand, previous", 2, -2, -1, "B | A @1"},
	    {"from the world, three stowed, next", 3, -1, 1, "- | A B C D @-1"},
	    {"from the world, three stowed, previous", 3, -1, -1, "- | D A B C @-1"},
	    {"from the world, four stowed, next", 4, -1, 1, "B | A C D E @1"},
	    {"from the world, four stowed, previous", 4, -1, -1, "C | E A B D @3"},
	    {"held from place 5 of six, next", 6, 5, 1, "A | B C D E F @0"},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		inventory->carried.clear();
		inventory->currentIndex = -1;
		// Each TryUnbase takes the first child off the list, which is what ends this loop. Without
		// the reset, an item of the case before would still be in hand and show as "?".
		while (InHand() != nullptr)
		{
			Basing(InHand())->TryUnbase(true);
		}
		std::vector<DrivenBody*> items;
		for (int i = 0; i < c.stowed + (c.heldFrom == -1 ? 1 : 0); ++i)
		{
			items.push_back(Item(NVec3()));
		}
		for (int i = 0; i < c.stowed; ++i)
		{
			// Sending an item to the inventory runs the item's own steps and does not list it, so
			// the test pushes it onto the carried list itself.
			Pickup(items[i])->SentToInventoryBy(carrier);
			inventory->carried.push(items[i]);
		}
		if (c.heldFrom == -1)
		{
			Pickup(items.back())->PickedUpBy(carrier);
		}
		else if (c.heldFrom >= 0)
		{
			// Starts one place short, so that the step lands on the wanted one: for place 5 the
			// index is set to 4 and CycleNext takes F.
			inventory->currentIndex = c.heldFrom - 1;
			inventory->CycleNext(Held());
			ASSERT_EQ(inventory->currentIndex, c.heldFrom);
		}
		inventory->Cycle(Held(), c.direction);
		EXPECT_EQ(State(items), c.after);
	}
}

TEST_F(Carrying, TheFullCycleOfTwoItemsGoesBackWhereEachCameFrom)
{
	std::vector<DrivenBody*> items = {Item(NVec3()), Item(NVec3())};
	for (DrivenBody* item : items)
	{
		Pickup(item)->PickedUpBy(carrier);
		inventory->CycleNext(Held());
	}
	ASSERT_EQ(State(items), "- | A B @-1");
	// The held item goes back before the next one leaves: A returns to place 0, and then B is
	// taken from place 1, giving "B | A @1". After the last place comes the empty hand, then A
	// again.
	const char* expected[] = {"A | B @0", "B | A @1", "- | A B @-1", "A | B @0"};
	for (const char* state : expected)
	{
		inventory->CycleNext(Held());
		EXPECT_EQ(State(items), state);
	}
}

TEST_F(Carrying, AnIndexNamingNoStowedPlaceCountsAsTheEmptyHand)
{
	std::vector<DrivenBody*> items = {Item(NVec3()), Item(NVec3()), Item(NVec3())};
	for (int i = 0; i < 2; ++i)
	{
		Pickup(items[i])->PickedUpBy(carrier);
		inventory->CycleNext(Held());
	}
	// The hand emptied without ThrewCarried, its index beyond the stowed items.
	inventory->currentIndex = 7;
	inventory->CycleNext(Held());
	EXPECT_EQ(State(items), "A | B @0");

	// An item in hand with an index past the place after the last goes to the end.
	inventory->currentIndex = 9;
	// A is in hand and B is the one stowed item, so place 9 does not exist; A is put after B, and
	// the hand is left empty.
	inventory->CycleNext(Held());
	EXPECT_EQ(State(items), "- | B A @-1");

	inventory->carried.clear();
	inventory->currentIndex = 3;
	// With nothing stowed there is no place to step to, and the stale index of 3 must become -1.
	inventory->CyclePrev(Held());
	EXPECT_EQ(State(items), "- | @-1");
}

TEST_F(Carrying, TheDebugTextListsEverySlotByAddressOrEmpty)
{
	DrivenBody* item = Item(NVec3());
	Pickup(item)->PickedUpBy(carrier);
	inventory->CycleNext(Held());
	char address[40];
	snprintf(address, sizeof(address), "%p", (void*)item);
	// Four slots are listed, each on a line of its own that starts with the line break. The one
	// stowed item fills slot 0.
	const std::string expected = std::string("\n0 [") + address + "]\n1 [Empty]\n2 [Empty]\n3 [Empty]";
	EXPECT_EQ(std::string(inventory->HACK_GetInvString().GetText()), expected);
}

TEST_F(Carrying, DeletingTheInventorySavesAndDeletesWhatItHolds)
{
	DrivenBody* item = Item(NVec3(), "<GUID GUID='4201'/><Delete/>");
	// Done before the carrier goes, because the inventory deletes this item along with itself.
	ReleaseBody(item);
	// The handle is kept because the pointer dangles once the item is deleted, while the handle
	// then resolves to null.
	const NHandle handle = item->GetHandle();
	Pickup(item)->PickedUpBy(carrier);
	inventory->CycleNext(Held());
	NSerialResource::GetInstance()->Clear();
	DeleteBody(carrier);
	inventory = nullptr;
	EXPECT_EQ(static_cast<NRTTIBase*>(handle), nullptr);
	// The GUID text 4201 is read as hexadecimal, hence 0x4201. The store is a shared instance, so
	// it is cleared before and after.
	EXPECT_TRUE(NSerialResource::GetInstance()->HasSerialData(0x4201));
	NSerialResource::GetInstance()->Clear();
}

TEST_F(Carrying, ThePickupActionTakesOnlyAnEntityAsCarrier)
{
	DrivenBody* item = Item(NVec3(1.0f, 0.0f, 0.0f));
	const NUtilVector<NString> words;
	NDefaultActionCallbacks::Act_Pickup(words, item->GetHandle(), carrier->GetHandle());
	ExpectHeld(item);

	DrivenBody* touched = Item(NVec3(2.0f, 0.0f, 0.0f), Box(NVec3(0.5f, 0.5f, 0.5f)));
	// This handle names what Main() returns, which is no entity, so the item ends up with no
	// parent.
	NDefaultActionCallbacks::Act_Pickup(words, touched->GetHandle(), touched->Main()->GetHandle());
	EXPECT_EQ(Basing(touched)->parent, nullptr);
}

TEST_F(Carrying, AStowedActorStopsTickingUntilItIsTakenOut)
{
	TickingItem* item = Build<TickingItem>(At(NVec3()) + "<Basing Role='child'/><Pickup/>");
	Pickup(item)->PickedUpBy(carrier);
	inventory->CycleNext(Held());
	EXPECT_TRUE(item->GetSuppressTick());
	inventory->CycleNext(Held());
	EXPECT_FALSE(item->GetSuppressTick());
	EXPECT_EQ(InHand(), item);
}
