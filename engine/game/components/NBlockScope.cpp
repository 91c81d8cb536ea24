/*
 * Keeps one shared list of the entities whose blocks are running, each with a depth. Scopes raise
 * and lower that depth, and the last one out removes the entry and carries out a respawn noted by
 * DeferRespawn. Entities are known by handle key, so no entity pointer is held across a block that
 * may destroy it.
 */
#include "NBlockScope.h"

#include "NEntity.h"
#include "NRespawnComponent.h"

NUtilVector<NBlockScope::Running> NBlockScope::Entities;

NBlockScope::NBlockScope(NEntity* running) : entity(running != nullptr ? running->GetHandle() : NHandle())
{
	if (entity.GetKey() == 0)
	{
		return;
	}
	if (Running* found = Find(entity.GetKey()))
	{
		++found->depth;
		return;
	}
	Entities.push({entity.GetKey(), 1, false});
}

NBlockScope::~NBlockScope()
{
	Running* const found = entity.GetKey() != 0 ? Find(entity.GetKey()) : nullptr;
	if (found == nullptr || --found->depth > 0)
	{
		return;
	}
	// Copied before the erase, after which found no longer points at this entry. The entry goes
	// before the respawn, so blocks run by the rebuild start a fresh one.
	const bool respawn = found->respawn;
	Entities.erase(static_cast<unsigned int>(found - Entities.array), 1);
	// The entity may have gone meanwhile; its handle then leads nowhere.
	NEntity* const owner = respawn ? Cast<NEntity>(entity) : nullptr;
	if (owner != nullptr)
	{
		NRespawnComponent::Respawn(owner->GetComponent<NRespawnComponent>());
	}
}

bool NBlockScope::DeferRespawn(NEntity* running)
{
	Running* const found = running != nullptr ? Find(running->GetHandle().GetKey()) : nullptr;
	if (found == nullptr)
	{
		return false;
	}
	found->respawn = true;
	return true;
}

NBlockScope::Running* NBlockScope::Find(unsigned int key)
{
	for (Running& running : Entities)
	{
		if (running.entity == key)
		{
			return &running;
		}
	}
	return nullptr;
}
