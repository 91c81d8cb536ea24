/*
 * Moves an item between the world, a carrier's hands and an inventory by adjusting whichever of
 * its components exist. Picking up and retrieving both end in HoldBy, which ties the item to the
 * carrier, while throwing and stowing undo that tie through TryUnbase. Stowing also takes the item
 * off the game's dynamic list and stops its ticks, and retrieving reverses both, so these two
 * calls belong in pairs.
 */
#include "NPickupComponent.h"

#include "NActorEntity.h"
#include "NAudioComponent.h"
#include "NBaseGame.h"
#include "NBasingComponent.h"
#include "NEntity.h"
#include "NPhysicsComponent.h"
#include "NPointerList.h"
#include "NShadowComponent.h"
#include "NSpatialComponent.h"

namespace
{
// Where a held item sits relative to its carrier.
const NVec3 HeldOffset(0.0f, 0.0f, 1.8f);
// Out of sight below every room.
const float StowedDepth = 10000.0f;
const float PickupVolume = 0.8f;
const float ThrowVolume = 0.45f;

// The body's rotation as a matrix; a copy, so reading never normalises the body's own.
NMat4 RotationOf(const NSpatialComponent* spatial, bool transpose)
{
	NQuat rotation = spatial->currentState.rotation;
	return rotation.toMatrix(transpose);
}
} // namespace

NHashedString NPickupComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Pickup");
	return Tag;
}

void NPickupComponent::CollateSerialData(NDefFileNode&) {}

void NPickupComponent::PickedUpBy(NEntity* carrier)
{
	InitSpatial();
	if (carrier != nullptr)
	{
		HoldBy(carrier);
	}
	static const NHashedString PickupSound("Pickup");
	NAudioComponent::PlayOneShot(PickupSound, PickupVolume);
	if (NPhysicsComponent* physics = Resolve<NPhysicsComponent>(this))
	{
		// Marked at rest while held; ThrownBy clears this again.
		physics->atRest = true;
	}
	if (NShadowComponent* shadow = Resolve<NShadowComponent>(this))
	{
		shadow->SetStatic(false);
	}
}

void NPickupComponent::ThrownBy(NEntity* thrower, float strength)
{
	NSpatialComponent* spatial = Resolve<NSpatialComponent>(this);
	const NSpatialComponent* throwerSpatial = Resolve<NSpatialComponent>(thrower);
	if (spatial != nullptr)
	{
		if (throwerSpatial != nullptr)
		{
			NVec3 ahead;
			NVec3 side;
			NVec3 up;
			RotationOf(throwerSpatial, true).GetAxes(ahead, side, up);
			// Strength scales both parts of the throw: 2 gives a speed of 6 ahead and 3 along z.
			// Without a thrower's position component the item keeps the velocity it had.
			spatial->currentState.velocity = ahead * (3.0f * strength) + NVec3(0.0f, 0.0f, 1.5f * strength);
		}
		// The small shift in z applies even when no thrower is given.
		spatial->currentState.position.z += 0.1f;
		spatial->Init();
	}
	if (NBasingComponent* basing = Resolve<NBasingComponent>(this))
	{
		basing->TryUnbase(true);
	}
	NPhysicsComponent* physics = Resolve<NPhysicsComponent>(this);
	if (physics != nullptr)
	{
		// Each throw grants one bounce afresh and wakes the item from the rest set at pickup.
		physics->bouncesLeft = 1;
		physics->atRest = false;
	}
	static const NHashedString ThrowSound("Throw");
	NAudioComponent::PlayOneShot(ThrowSound, ThrowVolume);
	if (NShadowComponent* shadow = Resolve<NShadowComponent>(this))
	{
		shadow->SetStatic(false);
	}
}

void NPickupComponent::SentToInventoryBy(NEntity*)
{
	if (NBasingComponent* basing = Resolve<NBasingComponent>(this))
	{
		basing->TryUnbase(true);
	}
	if (NSpatialComponent* spatial = Resolve<NSpatialComponent>(this))
	{
		// Only z changes; x and y stay until retrieval places the item anew.
		spatial->currentState.position.z = StowedDepth;
		spatial->Init();
	}
	SuppressTicks(true);
	if (NBaseGame* game = NBaseGame::GetInstance())
	{
		ListRemoveFirst(game->dynamicEntities, owner);
	}
}

void NPickupComponent::RetrievedFromInventoryBy(NEntity* carrier)
{
	if (NBaseGame* game = NBaseGame::GetInstance())
	{
		// The push does not look for an existing entry, so the item must have been taken off the
		// list by a stow first.
		game->dynamicEntities.push(owner);
	}
	NSpatialComponent* spatial = Resolve<NSpatialComponent>(this);
	const NSpatialComponent* carrierSpatial = Resolve<NSpatialComponent>(carrier);
	if (spatial != nullptr && carrierSpatial != nullptr)
	{
		// The unit step is turned by the carrier's rotation: unrotated at (5, 2, 0), it puts the
		// item at (6, 2, 0).
		spatial->currentState.position = carrierSpatial->currentState.position +
		                                 RotationOf(carrierSpatial, false) * NVec3(1.0f, 0.0f, 0.0f);
	}
	InitSpatial();
	if (carrier != nullptr)
	{
		HoldBy(carrier);
	}
	// Ticks resume last, once the item has its position and its carrier.
	SuppressTicks(false);
}

void NPickupComponent::HoldBy(NEntity* carrier)
{
	NBasingComponent* basing = Resolve<NBasingComponent>(this);
	NBasingComponent* carrierBasing = Resolve<NBasingComponent>(carrier);
	// Both sides are checked before either is changed, so the link is never made on one side only.
	if (basing == nullptr || carrierBasing == nullptr)
	{
		return;
	}
	// The old base must be left before parent is overwritten, while the item still knows it. An
	// item already on this carrier skips this step, and the unique add below keeps it from being
	// listed twice.
	if (basing->parent != carrier)
	{
		basing->TryUnbase(true);
	}
	// Straight into the list: a held item does not raise "OnBased".
	basing->parent = carrier;
	ListAddUnique(carrierBasing->children, owner);
	basing->attached = true;
	basing->attachOffset = HeldOffset;
}

void NPickupComponent::InitSpatial()
{
	if (NSpatialComponent* spatial = Resolve<NSpatialComponent>(this))
	{
		spatial->Init();
	}
}

void NPickupComponent::SuppressTicks(bool suppress)
{
	// An owner that is not an actor has no tick switch here and is left as it is.
	if (NActorEntity* actor = Cast<NActorEntity>(owner))
	{
		actor->SetSuppressTick(suppress);
	}
}
