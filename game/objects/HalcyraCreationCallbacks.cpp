#include "HalcyraCreationCallbacks.h"

NDefinedComponent* HalcyraCreationCallbacks::ExtendedCreation(NEntity*, NHashedString)
{
	return nullptr;
}
