/*
 * Keeps the two-way link between a rider (parent, attached) and its base (children), along with
 * the events that tell of changes. A contact goes through ResolveBasingCollision and
 * TryBasingCollision to TryBaseOn, which leaves the old base and joins the new one. Event handlers
 * may delete either entity or change the links, so the link fields are written before an event
 * runs and objects are looked up by handle after it.
 */
#include "NBasingComponent.h"

#include "NCollisionResult.h"
#include "NDeleteComponent.h"
#include "NEntity.h"
#include "NNestedScratch.h"
#include "NPhysicsGlobals.h"
#include "NPointerList.h"

namespace
{
// The least dot product with up, exclusive, of a contact normal that bases.
const float BasingSlope = 0.8f;
} // namespace

NBasingComponent::~NBasingComponent()
{
	if (NBasingComponent* base = Resolve<NBasingComponent>(parent))
	{
		ListRemoveFirst(base->children, owner);
	}
	for (NEntity* rider : children)
	{
		NBasingComponent* riding = Resolve<NBasingComponent>(rider);
		// A listed rider may since name another base, as the fields are public; its newer link is
		// left alone.
		if (riding != nullptr && riding->parent == owner)
		{
			riding->parent = nullptr;
			riding->attached = false;
		}
	}
}

void NBasingComponent::ApplyDefinitionData(const NDefFileNode& node)
{
	NSerialComponent::ApplyDefinitionData(node);
	static const NHashedString RoleKey("Role");
	static const NHashedString ImpartKey("Impart");
	if (node.Pairs.exists(RoleKey))
	{
		const NString& role = node.GetKeyValue(RoleKey);
		canCarry = canCarry || (role ^ "parent");
		canRide = canRide || (role ^ "child");
	}
	if (node.Pairs.exists(ImpartKey))
	{
		impart = node.GetKeyValue(ImpartKey).GetFloat();
	}
}

NHashedString NBasingComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Basing");
	return Tag;
}

void NBasingComponent::CollateSerialData(NDefFileNode&) {}

void NBasingComponent::TryAddChild(NEntity* rider)
{
	if (rider == nullptr || ListContains(children, rider))
	{
		return;
	}
	children.push(rider);
	static const NHashedString OnBased("OnBased");
	RunEvent(OnBased, GetHandle(), rider->GetHandle());
}

void NBasingComponent::TryRemoveChild(NEntity* rider)
{
	if (!ListRemoveFirst(children, rider))
	{
		return;
	}
	static const NHashedString OnUnbased("OnUnbased");
	RunEvent(OnUnbased, GetHandle(), rider->GetHandle());
}

void NBasingComponent::TryBaseOn(NHandle baseHandle)
{
	NBasingComponent* base = Resolve<NBasingComponent>(static_cast<NRTTIBase*>(baseHandle));
	const NDeleteComponent* deletion = Resolve<NDeleteComponent>(static_cast<NRTTIBase*>(baseHandle));
	if (base == nullptr || base->owner == nullptr || base->owner == owner ||
	    (deletion != nullptr && deletion->mode != EDeletionMode_None))
	{
		return;
	}
	if (parent != nullptr && parent != base->owner)
	{
		// The old base's event may delete either side.
		const NHandle self = GetHandle();
		const NHandle newBase = base->GetHandle();
		LeaveBase();
		base = Resolve<NBasingComponent>(static_cast<NRTTIBase*>(newBase));
		if (static_cast<NRTTIBase*>(self) == nullptr || base == nullptr)
		{
			return;
		}
	}
	// Set before TryAddChild, so that an OnBased handler sees the finished link. If the rider was
	// already on this base, the list refuses the duplicate and no event runs.
	parent = base->owner;
	base->TryAddChild(owner);
}

void NBasingComponent::TryUnbase(bool force)
{
	if (parent == nullptr || (attached && !force))
	{
		return;
	}
	LeaveBase();
}

void NBasingComponent::LeaveBase()
{
	NBasingComponent* base = Resolve<NBasingComponent>(parent);
	if (base == nullptr)
	{
		return;
	}
	NEntity* rider = owner;
	// Cleared before the event: an OnUnbased handler may put the rider on another base, which
	// clearing afterwards would undo.
	parent = nullptr;
	attached = false;
	base->TryRemoveChild(rider);
}

// The riders are listed by handle first: the events may unbase, add or delete any of them.
void NBasingComponent::TryUnbaseChildren(bool force)
{
	const NHandle self = GetHandle();
	NNestedScratch<NHandle> riders;
	for (NEntity* rider : children)
	{
		riders.list.push(rider->GetHandle());
	}
	for (const NHandle& handle : riders.list)
	{
		if (static_cast<NRTTIBase*>(self) == nullptr)
		{
			return;
		}
		NBasingComponent* riding = Resolve<NBasingComponent>(static_cast<NRTTIBase*>(handle));
		// Checked again because an event for an earlier rider may have moved this one or changed
		// its hold.
		if (riding != nullptr && riding->parent == owner && (force || !riding->attached))
		{
			riding->LeaveBase();
		}
	}
}

void NBasingComponent::PreBaseMoved()
{
	if (preBaseMovedCallback != nullptr)
	{
		preBaseMovedCallback(owner, parent);
	}
}

void NBasingComponent::PostBaseMoved()
{
	if (postBaseMovedCallback != nullptr)
	{
		postBaseMovedCallback(owner, parent);
	}
}

bool NBasingComponent::TryBasingCollision(NBasingComponent* rider, NBasingComponent* base, const NVec3& normal)
{
	// For unit vectors the limit is about 37 degrees from up: a normal tilted 30 degrees gives
	// 0.87 and bases, one tilted 40 gives 0.77 and does not.
	if (!rider->canRide || !base->canCarry || Dot(normal, NPhysicsGlobals::WorldUp) <= BasingSlope)
	{
		return false;
	}
	rider->TryBaseOn(base->GetHandle());
	return true;
}

bool NBasingComponent::ResolveBasingCollision(NBasingComponent* mover, NBasingComponent* struck,
                                              const NCollisionResult& hit)
{
	// A mover landing on top gets an upward normal and rides. One that rises into the struck body
	// gets a downward normal, say -1 along up, which the negation turns to 1, so the struck body
	// rides the mover.
	return TryBasingCollision(mover, struck, hit.normal) || TryBasingCollision(struck, mover, -hit.normal);
}
