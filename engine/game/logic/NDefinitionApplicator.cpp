#include "NDefinitionApplicator.h"

NUtilVector<NCreationCallback> NDefinitionApplicator::CreationCallbacks;

void NDefinitionApplicator::AddCreationCallback(NCreationCallback callback)
{
	CreationCallbacks.push(callback);
}
