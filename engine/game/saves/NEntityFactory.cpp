/*
 * Decides from the save store whether an entity may be built, restores its state after building
 * and writes that state back on request. The identifier in the GUID component links an entity to
 * its stored node, and the serial components do the actual reading and writing.
 */
#include "NEntityFactory.h"

#include "NBaseGame.h"
#include "NDefMgr.h"
#include "NGUIDComponent.h"
#include "NRespawnComponent.h"
#include "NScriptComponent.h"
#include "NSerialComponent.h"
#include "NSerialResource.h"

namespace
{
// The entity's serial components in component-map order.
NUtilVector<NSerialComponent*> SerialComponents(NEntity* entity)
{
	// Collecting first means the component map is not being walked while the components load or
	// save.
	NUtilVector<NSerialComponent*> serial;
	for (NComponent* component : entity->GetAllComponents())
	{
		if (component->IsA(NSerialComponent::StaticGetClassName()))
		{
			serial.push(static_cast<NSerialComponent*>(component));
		}
	}
	return serial;
}

// What one stored "Delete" node decides, or allowed unchanged when it decides nothing.
bool DeletionAllows(const NDefFileNode& deletion, bool allowed)
{
	// Dead is tested before HalfDead, so a node with both is refused without asking the
	// application.
	static const NHashedString DeadKey("Dead");
	static const NHashedString HalfDeadKey("HalfDead");
	if (deletion.GetKeyValue(DeadKey) ^ "true")
	{
		return false;
	}
	if (deletion.GetKeyValue(HalfDeadKey) ^ "true")
	{
		NBaseGame* game = NBaseGame::GetInstance();
		// Without a game there is nobody to permit it, so a half-dead entity is refused.
		return game && game->HACK_AllowHalfDeadEntityCreation(deletion);
	}
	return allowed;
}
} // namespace

bool NEntityFactory::AllowEntityCreation(NHashedString definitionName)
{
	static const NHashedString GUIDName("GUID");
	static const NHashedString DeleteName("Delete");
	const NDefFileNode& root = NDefMgr::GetInstance()->GetDefMapRef(definitionName).Root;
	bool allowed = true;
	for (const NDefFileNode& child : root.Children)
	{
		if (child.Name != GUIDName || !child.Pairs.exists(GUIDName))
		{
			continue;
		}
		const unsigned int guid = NGUIDComponent::ReadGUID(child.GetKeyValue(GUIDName));
		for (const NDefFileNode& stored : NSerialResource::GetInstance()->GetSerialData(guid).Children)
		{
			if (stored.Name == DeleteName)
			{
				// The verdict so far is passed in: a Dead node gives false, a later permitted
				// HalfDead node turns it to true, and a node with neither keeps that.
				allowed = DeletionAllows(stored, allowed);
			}
		}
	}
	return allowed;
}

void NEntityFactory::PostBuildEntity(NEntity* entity, NHashedString definitionName, NHandle context)
{
	const NGUIDComponent* identifier = entity->GetComponent<NGUIDComponent>();
	// A stored but empty node still reaches the components; an identifier with nothing stored
	// skips loading.
	if (identifier && identifier->HasGUID() && NSerialResource::GetInstance()->HasSerialData(identifier->GetGUID()))
	{
		// A copy: a component that loads may save or change the store meanwhile.
		const NDefFileNode saved = NSerialResource::GetInstance()->GetSerialData(identifier->GetGUID());
		for (NSerialComponent* component : SerialComponents(entity))
		{
			component->LoadFromSerialData(saved);
		}
	}
	// Runs after loading, so the script meets the restored state.
	if (NScriptComponent* script = entity->GetComponent<NScriptComponent>())
	{
		script->PostSerial(entity->GetHandle(), context);
	}
	if (NRespawnComponent* respawn = entity->GetComponent<NRespawnComponent>())
	{
		respawn->definitionName = definitionName;
	}
	// The list is gathered anew because loading or the script may have changed the entity's
	// components.
	for (NSerialComponent* component : SerialComponents(entity))
	{
		component->PostLoad();
	}
}

void NEntityFactory::SaveEntity(NEntity* entity)
{
	const NGUIDComponent* identifier = entity ? entity->GetComponent<NGUIDComponent>() : nullptr;
	if (!identifier || !identifier->HasGUID())
	{
		return;
	}
	// All components write into this one node, and on loading each is given the whole of it.
	NDefFileNode saved;
	for (NSerialComponent* component : SerialComponents(entity))
	{
		component->SaveToSerialData(saved);
	}
	NSerialResource::GetInstance()->SetSerialData(identifier->GetGUID(), saved);
}
