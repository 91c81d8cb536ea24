#include "NDefinitionApplicator.h"

#include "NDefMgr.h"
#include "NDefinedComponent.h"

NUtilVector<NCreationCallback> NDefinitionApplicator::CreationCallbacks;

void NDefinitionApplicator::AddCreationCallback(NCreationCallback callback)
{
	CreationCallbacks.push(callback);
}

void NDefinitionApplicator::ApplyDefinition(NEntity* entity, NHashedString definitionName)
{
	// The cache keeps the root, and its nodes never move while the cache holds them.
	const NDefFileNode& root = NDefMgr::GetInstance()->GetDefMapRef(definitionName).Root;
	for (const NDefFileNode& child : root.Children)
	{
		if (NDefinedComponent* component = GetComponent(entity, child.Name))
		{
			component->ApplyDefinitionData(child);
		}
	}
}

NDefinedComponent* NDefinitionApplicator::GetComponent(NEntity* entity, NHashedString tag)
{
	// Indexed, since a callback may register another one while it answers.
	for (unsigned int i = 0; i < CreationCallbacks.count; i++)
	{
		NCreationCallback callback = CreationCallbacks[i];
		if (NDefinedComponent* component = callback ? callback(entity, tag) : nullptr)
		{
			return component;
		}
	}
	return nullptr;
}
