/*
 * Records deletion requests and keeps the links between an entity and those that want to hear of
 * its end. Each link is stored twice, in the leader's followers and in the follower's leaders, and
 * the methods here change both sides together. TryDelete only marks and hides; NotifyFollowers
 * later tells the followers and unlinks, and the destructor clears whatever links are left without
 * a callback.
 */
#include "NDeleteComponent.h"

#include "NEntity.h"
#include "NNestedScratch.h"
#include "NPointerList.h"
#include "NRenderableComponent.h"

namespace
{
// The follower's deletion component when it can be told, else null.
NDeleteComponent* Notifiable(NEntity* follower)
{
	NDeleteComponent* deletion = Resolve<NDeleteComponent>(follower);
	return deletion != nullptr && deletion->deleteNotifyCallback != nullptr ? deletion : nullptr;
}

void RemoveEvery(NUtilVector<NEntity*>& list, const NEntity* entity)
{
	// A follower added twice has two entries, and one left behind would point to a destroyed
	// entity.
	while (ListRemoveFirst(list, entity))
	{
	}
}
} // namespace

NDeleteComponent::~NDeleteComponent()
{
	for (NEntity* follower : followers)
	{
		if (NDeleteComponent* following = Resolve<NDeleteComponent>(follower))
		{
			RemoveEvery(following->leaders, owner);
		}
	}
	for (NEntity* leader : leaders)
	{
		if (NDeleteComponent* leading = Resolve<NDeleteComponent>(leader))
		{
			RemoveEvery(leading->followers, owner);
		}
	}
}

void NDeleteComponent::ApplyDefinitionData(const NDefFileNode& node)
{
	NSerialComponent::ApplyDefinitionData(node);
	static const NHashedString DeadKey("Dead");
	// The same key that CollateSerialData writes for mode 3, so applying that saved data asks for
	// the deletion again.
	if (node.GetKeyValue(DeadKey) ^ "true")
	{
		TryDelete(EDeletionMode_Dead, NDefFileNode::GetDummyNode());
	}
}

NHashedString NDeleteComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Delete");
	return Tag;
}

void NDeleteComponent::CollateSerialData(NDefFileNode& node)
{
	if (mode == EDeletionMode_Dead)
	{
		node.Pairs.insert(NString("true"), NHashedString("Dead"));
	}
	else if (mode == EDeletionMode_HalfDead)
	{
		node.Pairs.insert(NString("true"), NHashedString("HalfDead"));
		if (!halfDeadNode.isDummy)
		{
			node.AddChild() = halfDeadNode;
		}
	}
}

void NDeleteComponent::TryDelete(EDeletionMode requested, const NDefFileNode& node)
{
	if (!deletable || requested == EDeletionMode_None)
	{
		return;
	}
	// A collected item cleared with its room in the same step stays collected.
	if (requested != EDeletionMode_Delete || mode < EDeletionMode_HalfDead)
	{
		// In mode 2 a plain deletion leaves 2 standing, while a request for mode 3 replaces it.
		mode = requested;
	}
	if (requested == EDeletionMode_HalfDead)
	{
		halfDeadNode = node;
	}
	// Hides even when the earlier mode was kept.
	if (NRenderableComponent* renderables = Resolve<NRenderableComponent>(this))
	{
		renderables->SetVisibility(false);
	}
}

void NDeleteComponent::AddFollower(NEntity* follower)
{
	if (NDeleteComponent* following = Notifiable(follower))
	{
		followers.push(follower);
		following->leaders.push(owner);
	}
}

void NDeleteComponent::RemoveFollower(NEntity* follower)
{
	if (NDeleteComponent* following = Notifiable(follower))
	{
		// Takes away one entry on each side, so a follower added twice needs two removals.
		ListRemoveFirst(followers, follower);
		ListRemoveFirst(following->leaders, owner);
	}
}

// Followers are listed by handle first: a callback may add, remove or delete any of them, or
// this entity's other links.
void NDeleteComponent::NotifyFollowers()
{
	NEntity* leader = owner;
	const NHandle self = GetHandle();
	NNestedScratch<NHandle> told;
	for (NEntity* follower : followers)
	{
		told.list.push(follower->GetHandle());
	}
	for (const NHandle& handle : told.list)
	{
		NEntity* follower = Resolve<NEntity>(static_cast<NRTTIBase*>(handle));
		NDeleteComponent* following = Resolve<NDeleteComponent>(follower);
		// The removal is also the test that the link still exists: one dropped by an earlier
		// callback is not told. A follower listed twice uses up one entry per pass.
		if (following == nullptr || !ListRemoveFirst(followers, follower))
		{
			continue;
		}
		// Both sides are unlinked before the callback, which may delete the follower.
		ListRemoveFirst(following->leaders, leader);
		if (following->deleteNotifyCallback != nullptr)
		{
			following->deleteNotifyCallback(follower, leader);
		}
		// The callback may have destroyed this component; its lists must not be touched after
		// that.
		if (static_cast<NRTTIBase*>(self) == nullptr)
		{
			return;
		}
	}
	while (leaders.count > 0)
	{
		NEntity* followed = leaders[0];
		// Removes one entry per pass, so the loop ends even when the leader no longer resolves.
		leaders.erase(0);
		if (NDeleteComponent* leading = Resolve<NDeleteComponent>(followed))
		{
			ListRemoveFirst(leading->followers, leader);
		}
	}
}
