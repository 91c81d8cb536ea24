#pragma once

#include "NDefinitionApplicator.h"
#include "NEntity.h"
#include "NHandle.h"
#include "NHashedString.h"

// Builds entities from definitions and keeps their saved state in the save store. Static
// operations only.
class NEntityFactory
{
public:
	// A new T built from the named definition with its saved state applied, or null when the
	// saved state forbids the entity. The caller registers it.
	template <typename T> static T* BuildEntity(NHashedString definitionName, NHandle context)
	{
		if (!AllowEntityCreation(definitionName))
		{
			return nullptr;
		}
		T* entity = new T();
		NDefinitionApplicator::ApplyDefinition(entity, definitionName);
		PostBuildEntity(entity, definitionName, context);
		return entity;
	}

	// False when the stored state of a "GUID" the definition names marks the entity dead, or
	// half dead where the application refuses it; the last "Delete" node read decides.
	static bool AllowEntityCreation(NHashedString definitionName);
	// Applies the stored state of the entity's identifier (when one was given) to every serial
	// component, runs the script's fully-loaded blocks for the entity and the context, gives the
	// respawn component the definition's name, then lets each serial component finish loading,
	// stored state or not.
	static void PostBuildEntity(NEntity* entity, NHashedString definitionName, NHandle context);
	// Stores what every serial component of the entity saves under the entity's identifier,
	// replacing the stored node even when nothing was saved. Entities without one, or whose
	// identifier was never given, are not saved.
	static void SaveEntity(NEntity* entity);
};
