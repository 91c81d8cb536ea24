/*
 * Finds an entity to enter, remembers it and enters it. Update stores the result of
 * FindBestFrobbable, which tests the owner's probe against the octree and asks both sides' veto
 * callbacks; Frob and Render then work from that stored target without searching again. Frob hands
 * control to the target's own door component, so one class serves both sides. The target is a
 * handle, so an entity deleted since the last Update is neither entered nor given a prompt.
 */
#include "DoorComponent.h"

#include <cmath>

#include "FrobReaction.h"
#include "InteractPrompt.h"
#include "NCamera.h"
#include "NCameraComponent.h"
#include "NCollisionComponent.h"
#include "NCollisionResult.h"
#include "NEntity.h"
#include "NFacingComponent.h"
#include "NGameOctree.h"
#include "NSpatialComponent.h"

namespace
{
// The overlap test's type mask.
const unsigned int PROBE_TYPES = 1;
// The prompt stands this far above the target, in screen pixels.
const float PROMPT_RISE = 24.0f;

// Shared by every search and emptied, never freed, so a search allocates nothing once it has grown.
NUtilVector<NCollisionResult>& Results()
{
	static NUtilVector<NCollisionResult> results;
	return results;
}

NHandle HandleOf(const NRTTIBase* object)
{
	return object != nullptr ? object->GetHandle() : NHandle();
}
} // namespace

NHashedString DoorComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Door");
	return Tag;
}

void DoorComponent::CollateSerialData(NDefFileNode&) {}

void DoorComponent::SetCanFrobCallback(CanFrobCallback callback)
{
	canFrobCallback = callback;
}

DoorComponent::CanFrobCallback DoorComponent::GetCanFrobCallback()
{
	return canFrobCallback;
}

void DoorComponent::SetCanBeFrobbedByCallback(CanBeFrobbedByCallback callback)
{
	canBeFrobbedByCallback = callback;
}

DoorComponent::CanBeFrobbedByCallback DoorComponent::GetCanBeFrobbedByCallback()
{
	return canBeFrobbedByCallback;
}

void DoorComponent::SetOnFrobbedCallback(OnFrobbedCallback callback)
{
	onFrobbedCallback = callback;
}

DoorComponent::OnFrobbedCallback DoorComponent::GetOnFrobbedCallback()
{
	return onFrobbedCallback;
}

bool DoorComponent::CanFrob(NHandle candidate)
{
	// No callback means no veto; the same holds for the door's side below.
	return canFrobCallback == nullptr || canFrobCallback(owner, candidate);
}

bool DoorComponent::CanBeFrobbedBy(NHandle searcher)
{
	return canBeFrobbedByCallback == nullptr || canBeFrobbedByCallback(owner, searcher);
}

// A door's event may teleport, and the room compile or the wipe's clear delete the door with it.
void DoorComponent::FrobbedBy(NHandle searcher)
{
	// Has to stay the last statement, since this component may be gone when it returns.
	RunFrobReaction(*this, onFrobbedCallback, owner, searcher);
}

NHandle DoorComponent::FindBestFrobbable()
{
	NCollisionComponent* collision = owner != nullptr ? owner->GetComponent<NCollisionComponent>() : nullptr;
	NSpatialComponent* spatial = owner != nullptr ? owner->GetComponent<NSpatialComponent>() : nullptr;
	const bool faces = owner != nullptr && owner->GetComponent<NFacingComponent>() != nullptr;
	NCollisionInterface* probe = collision != nullptr ? collision->GetPrimitiveByName(probeName) : nullptr;
	// The owner, its components or the named probe may each be missing; all these cases meet here
	// and end in a null handle.
	if (spatial == nullptr || !faces || probe == nullptr)
	{
		return NHandle();
	}
	NUtilVector<NCollisionResult>& results = Results();
	// Set before the clear, so that clearing keeps the storage for the next search.
	results.noShrink = true;
	results.clear();
	if (!NGameOctree::GetInstance()->Intersects(results, probe, spatial->currentState.position, PROBE_TYPES,
	                                            filterMask))
	{
		return NHandle();
	}
	// Only the first hit is examined. If it has no door or is vetoed, the search gives nothing,
	// even when a usable door is second in the list.
	NEntity* candidate = NSpatialComponent::ResolveEntityFromCollisionInterface(results[0].other);
	DoorComponent* door = candidate != nullptr ? candidate->GetComponent<DoorComponent>() : nullptr;
	// The order matters: a door that was found proves the candidate is not null, so its handle can
	// be asked for.
	if (door == nullptr || !CanFrob(candidate->GetHandle()) || !door->CanBeFrobbedBy(OwnerHandle()))
	{
		return NHandle();
	}
	return candidate->GetHandle();
}

void DoorComponent::Update()
{
	// Finding nothing also overwrites the target, so walking away from a door clears it.
	target = FindBestFrobbable();
}

// Answered before the door reacts: entering may delete the door and this component with the player
// staying, or the player too.
bool DoorComponent::Frob()
{
	NEntity* entity = Cast<NEntity>(target);
	if (static_cast<NRTTIBase*>(target) == nullptr)
	{
		return false;
	}
	// Looked up again, since the target may have lost its door component after the search. Frob
	// still answers true then, because the entity itself exists.
	if (DoorComponent* door = entity != nullptr ? entity->GetComponent<DoorComponent>() : nullptr)
	{
		door->FrobbedBy(OwnerHandle());
	}
	return true;
}

void DoorComponent::Render()
{
	NEntity* targetEntity = Cast<NEntity>(target);
	NSpatialComponent* targetSpatial =
	    targetEntity != nullptr ? targetEntity->GetComponent<NSpatialComponent>() : nullptr;
	NCameraComponent* cameraComponent = owner != nullptr ? owner->GetComponent<NCameraComponent>() : nullptr;
	NCamera* camera = cameraComponent != nullptr ? cameraComponent->camera : nullptr;
	if (targetSpatial == nullptr || camera == nullptr)
	{
		return;
	}
	const NVec3& at = targetSpatial->renderState.position;
	// The camera's position falls on the middle of the view, (128, 112), and adding 0.5 before the
	// floor rounds to whole pixels. A target at (300.4, 200) with the camera at (250, 150) puts
	// the prompt at (178, 138).
	const float x = std::floor(at.x - camera->pos.x + 128.0f + 0.5f);
	const float y = std::floor(at.y - camera->pos.y + 112.0f - PROMPT_RISE + 0.5f);
	static const NHashedString Gameplay("Gameplay");
	static const NHashedString Enter("Enter");
	DrawInteractPrompt(prompt, Gameplay, Enter, x, y);
}

NHandle DoorComponent::OwnerHandle() const
{
	return HandleOf(owner);
}
