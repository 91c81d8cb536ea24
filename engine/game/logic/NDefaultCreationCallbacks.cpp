#include "NDefaultCreationCallbacks.h"

NDefinedComponent* NDefaultCreationCallbacks::DefaultCreation(NEntity*, NHashedString)
{
	return nullptr;
}
