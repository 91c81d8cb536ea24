/*
 * Finds what an entity can interact with, triggers that target's reaction and draws the prompt
 * over it. Update stores the search result in target, which Frob and Render then use, so both act
 * on the latest search. The same class serves both sides: the searcher's component calls the
 * candidate's for its veto, its reaction and its prompt offset. Targets are kept as handles and
 * resolved again at each use, because an entity may be deleted between the search and the
 * interaction.
 */
#include "NFrobComponent.h"

#include <cmath>
#include <cstdlib>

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
// Reused by every search and never shrunk, so a search allocates nothing once it has grown.
NUtilVector<NCollisionResult>& SearchResults()
{
	// One list is shared by every component, so its contents last only until the next search.
	static NUtilVector<NCollisionResult> results;
	return results;
}

float Direction(int facing)
{
	switch (facing)
	{
	case NFacingComponent::FACING_LEFT:
		return -1.0f;
	case NFacingComponent::FACING_RIGHT:
		return 1.0f;
	default:
		return 0.0f;
	}
}

NHandle HandleOf(const NRTTIBase* object)
{
	return object != nullptr ? object->GetHandle() : NHandle();
}
} // namespace

void NFrobComponent::ApplyDefinitionData(const NDefFileNode& node)
{
	NSerialComponent::ApplyDefinitionData(node);
	static const NHashedString Offset("Offset");
	// Without the key the offset keeps its current value instead of being reset to 0.
	if (node.Pairs.find(Offset) != nullptr)
	{
		promptOffset = (float)strtod(node.GetKeyValue(Offset).GetText(), nullptr);
	}
}

NHashedString NFrobComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Frob");
	return Tag;
}

void NFrobComponent::CollateSerialData(NDefFileNode&) {}

void NFrobComponent::SetCanFrobCallback(CanFrobCallback callback)
{
	canFrobCallback = callback;
}

NFrobComponent::CanFrobCallback NFrobComponent::GetCanFrobCallback()
{
	return canFrobCallback;
}

void NFrobComponent::SetCanBeFrobbedByCallback(CanBeFrobbedByCallback callback)
{
	canBeFrobbedByCallback = callback;
}

NFrobComponent::CanBeFrobbedByCallback NFrobComponent::GetCanBeFrobbedByCallback()
{
	return canBeFrobbedByCallback;
}

void NFrobComponent::SetOnFrobbedCallback(OnFrobbedCallback callback)
{
	onFrobbedCallback = callback;
}

NFrobComponent::OnFrobbedCallback NFrobComponent::GetOnFrobbedCallback()
{
	return onFrobbedCallback;
}

void NFrobComponent::Update()
{
	target = FindBestFrobbable();
}

NHandle NFrobComponent::FindBestFrobbable()
{
	NCollisionComponent* collision = owner != nullptr ? owner->GetComponent<NCollisionComponent>() : nullptr;
	NSpatialComponent* spatial = owner != nullptr ? owner->GetComponent<NSpatialComponent>() : nullptr;
	NFacingComponent* facing = owner != nullptr ? owner->GetComponent<NFacingComponent>() : nullptr;
	// The search needs a shape to sweep, a position to start from and a facing, so lacking one of
	// them means no target.
	if (collision == nullptr || spatial == nullptr || facing == nullptr)
	{
		return NHandle();
	}
	NCollisionInterface* primitive = collision->GetPrimitiveByName(sweepPrimitiveName);
	if (primitive == nullptr)
	{
		return NHandle();
	}
	NUtilVector<NCollisionResult>& results = SearchResults();
	results.noShrink = true;
	results.clear();
	const NVec3 start = spatial->currentState.position;
	// With reach 1 and the owner at x 10, facing left ends the sweep at x 9. With no facing the
	// end equals the start.
	const NVec3 end = start + NVec3(Direction(facing->facing), 0.0f, 0.0f) * reach;
	NGameOctree* world = NGameOctree::GetInstance();
	const unsigned int flags = NGameOctree::SWEEP_STOP_AT_FIRST_BLOCK;
	// The two queries answer in opposite senses: Sweep returns true when nothing was in the way,
	// Intersects when something overlaps. Past this block the list therefore holds at least one
	// result.
	if (world->Sweep(results, primitive, start, end, flags, filterMask))
	{
		results.clear();
		if (!world->Intersects(results, primitive, start, flags, filterMask))
		{
			return NHandle();
		}
	}
	// The shared list is not read after this line, so a veto callback that starts another search
	// cannot change the candidate.
	NEntity* candidate = NSpatialComponent::ResolveEntityFromCollisionInterface(results[0].other);
	NFrobComponent* candidateFrob =
	    candidate != nullptr ? candidate->GetComponent<NFrobComponent>() : nullptr;
	// The searcher's own veto is asked first, and the candidate's callback runs only if that one
	// agrees.
	if (candidateFrob == nullptr || !CanFrob(candidate->GetHandle()) ||
	    !candidateFrob->CanBeFrobbedBy(OwnerHandle()))
	{
		return NHandle();
	}
	return candidate->GetHandle();
}

// A target that has lost its interaction component has nothing to react with.
bool NFrobComponent::Frob()
{
	// The target may have been deleted since Update stored it.
	if (static_cast<NRTTIBase*>(target) == nullptr)
	{
		return false;
	}
	NEntity* entity = Cast<NEntity>(target);
	if (NFrobComponent* reaction = entity != nullptr ? entity->GetComponent<NFrobComponent>() : nullptr)
	{
		reaction->FrobbedBy(OwnerHandle());
	}
	// Resolved afresh, because the reaction may have deleted the target.
	return static_cast<NRTTIBase*>(target) != nullptr;
}

void NFrobComponent::FrobbedBy(NHandle frobber)
{
	RunFrobReaction(*this, onFrobbedCallback, owner, frobber);
}

bool NFrobComponent::CanFrob(NHandle candidate)
{
	// Without a callback there is no veto, and the same holds for CanBeFrobbedBy.
	return canFrobCallback == nullptr || canFrobCallback(owner, candidate);
}

bool NFrobComponent::CanBeFrobbedBy(NHandle frobber)
{
	return canBeFrobbedByCallback == nullptr || canBeFrobbedByCallback(owner, frobber);
}

void NFrobComponent::Render()
{
	NEntity* targetEntity = Cast<NEntity>(target);
	NFrobComponent* targetFrob = Resolve<NFrobComponent>(target);
	NSpatialComponent* targetSpatial =
	    targetEntity != nullptr ? targetEntity->GetComponent<NSpatialComponent>() : nullptr;
	NCameraComponent* cameraComponent = owner != nullptr ? owner->GetComponent<NCameraComponent>() : nullptr;
	NCamera* camera = cameraComponent != nullptr ? cameraComponent->camera : nullptr;
	if (targetFrob == nullptr || targetSpatial == nullptr || camera == nullptr)
	{
		return;
	}
	const NVec3& at = targetSpatial->renderState.position;
	// 128 and 112 are half the view's width and height, which puts the camera's position at the
	// centre. Adding 0.5 before the floor rounds to the nearest pixel: a target 10.6 to the right
	// of the camera gives 139.1 and lands on 139.
	const float x = std::floor(at.x - camera->pos.x + 128.0f + 0.5f);
	// The offset comes from the target's component, not the searcher's. With offset 0 and a target
	// 20 below the camera, y is 20 + 112 - 16 = 116.
	const float y = std::floor((targetFrob->promptOffset - 16.0f) + (at.y - camera->pos.y + 112.0f) + 0.5f);
	static const NHashedString Gameplay("Gameplay");
	static const NHashedString Interact("Interact");
	DrawInteractPrompt(prompt, Gameplay, Interact, x, y);
}

NHandle NFrobComponent::OwnerHandle() const
{
	return HandleOf(owner);
}
