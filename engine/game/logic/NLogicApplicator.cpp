#include "NLogicApplicator.h"

NUtilVector<NActionCallback> NLogicApplicator::ActionCallbacks;

void NLogicApplicator::AddActionCallback(NActionCallback callback)
{
	ActionCallbacks.push(callback);
}
