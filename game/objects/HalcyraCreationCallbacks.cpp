#include "HalcyraCreationCallbacks.h"

#include "AnaglyphComponent.h"
#include "NEntity.h"

NDefinedComponent* HalcyraCreationCallbacks::ExtendedCreation(NEntity* entity, NHashedString tag)
{
	// Compared by text: interned ids do not outlive the name table of one application run.
	if (tag == NHashedString("Anaglyph"))
	{
		return entity->AddComponent<AnaglyphComponent>();
	}
	return nullptr;
}
