#include "NBaseGame.h"

#include "NBasingComponent.h"
#include "NDefFileNode.h"
#include "NDeleteComponent.h"
#include "NEntity.h"
#include "NEntityFactory.h"
#include "NRenderableComponent.h"
#include "NUtilMapIter.h"

// The two entity collections. Deleting an entity may delete, add or move others (a destructor
// that clears a list, a follower told of its leader's end): every walk re-reads the list, never
// keeps a pointer across a deletion and makes sure nothing it had to reach is passed over.

namespace
{
typedef NUtilVector<NEntity*> EntityList;

void SaveAndDelete(NEntity* entity)
{
	NEntityFactory::SaveEntity(entity);
	delete entity;
}

bool IsAnyOf(NEntity* entity, const NUtilVector<NHashedString>& classNames)
{
	for (const NHashedString& name : classNames)
	{
		if (entity->IsA(name))
		{
			return true;
		}
	}
	return false;
}

bool IsMarkedForDeletion(NEntity* entity)
{
	const NDeleteComponent* deletion = entity->GetComponent<NDeleteComponent>();
	return deletion && deletion->mode != EDeletionMode_None;
}

// The game step's deletion: off its base, its riders set down and its followers told first.
void DeleteMarked(NEntity* entity)
{
	if (NBasingComponent* basing = entity->GetComponent<NBasingComponent>())
	{
		basing->TryUnbaseChildren(true);
		basing->TryUnbase(true);
	}
	entity->GetComponent<NDeleteComponent>()->NotifyFollowers();
	SaveAndDelete(entity);
}

void RemoveNulls(EntityList& list)
{
	unsigned int kept = 0;
	for (unsigned int i = 0; i < list.count; ++i)
	{
		if (list[i])
		{
			list[kept++] = list[i];
		}
	}
	list.setSize(kept);
}

// Deletes the entries picks chooses, in list order, and removes them from the list. An entry
// is null while its entity goes, so walks started meanwhile pass over it; entries moved by
// deletions made meanwhile are reached by another pass.
template <typename Picks, typename Deletes> void DeleteWhere(EntityList& list, Picks picks, Deletes deletes)
{
	for (bool deleted = true; deleted;)
	{
		deleted = false;
		for (unsigned int i = 0; i < list.count; ++i)
		{
			NEntity* entity = list[i];
			if (entity && picks(entity))
			{
				list[i] = nullptr;
				deletes(entity);
				deleted = true;
			}
		}
	}
	RemoveNulls(list);
}

// The entity deletes itself at the end of the game step; one without a deletion component stays.
void AskToDelete(NEntity* entity)
{
	if (NDeleteComponent* deletion = entity ? entity->GetComponent<NDeleteComponent>() : nullptr)
	{
		deletion->TryDelete(EDeletionMode_Delete, NDefFileNode::GetDummyNode());
	}
}

template <typename Picks> void Clear(EntityList& list, bool deferred, Picks picks)
{
	if (deferred)
	{
		for (unsigned int i = 0; i < list.count; ++i)
		{
			if (list[i] && picks(list[i]))
			{
				AskToDelete(list[i]);
			}
		}
	}
	else
	{
		DeleteWhere(list, picks, SaveAndDelete);
	}
}

void SetVisibility(NEntity* entity, bool visible)
{
	if (NRenderableComponent* renderables = entity ? entity->GetComponent<NRenderableComponent>() : nullptr)
	{
		renderables->SetVisibility(visible);
	}
}
} // namespace

void NBaseGame::DeleteMarkedEntities()
{
	DeleteWhere(dynamicEntities, IsMarkedForDeletion, DeleteMarked);
}

void NBaseGame::ClearDynamicEntities(bool deferred)
{
	Clear(dynamicEntities, deferred, [](NEntity*) { return true; });
}

void NBaseGame::ClearDynamicEntitiesOfType(NUtilVector<NHashedString> classNames, bool deferred)
{
	Clear(dynamicEntities, deferred, [&](NEntity* entity) { return IsAnyOf(entity, classNames); });
}

void NBaseGame::ClearDynamicEntitiesNotOfType(NUtilVector<NHashedString> classNames, bool deferred)
{
	Clear(dynamicEntities, deferred, [&](NEntity* entity) { return !IsAnyOf(entity, classNames); });
}

void NBaseGame::ToggleDynamicEntityVisibility(bool visible)
{
	for (unsigned int i = 0; i < dynamicEntities.count; ++i)
	{
		SetVisibility(dynamicEntities[i], visible);
	}
}

// Deferred, the entities are only marked: the game step deletes dynamic entities alone.
void NBaseGame::ClearPersistentEntities(bool deferred)
{
	if (deferred)
	{
		for (NUtilMapIter<NEntity*, NHashedString> it(persistentEntities); it.isValid(); it.next())
		{
			AskToDelete(it.value());
		}
		return;
	}
	// In name order; each entry leaves the map before its entity goes, and entries added
	// meanwhile go too.
	while (auto* first = persistentEntities.first())
	{
		NEntity* entity = first->entry.value;
		const NHashedString name = first->entry.key;
		persistentEntities.remove(name);
		if (entity)
		{
			SaveAndDelete(entity);
		}
	}
}

void NBaseGame::TogglePersistentEntityVisibility(bool visible)
{
	for (NUtilMapIter<NEntity*, NHashedString> it(persistentEntities); it.isValid(); it.next())
	{
		SetVisibility(it.value(), visible);
	}
}
