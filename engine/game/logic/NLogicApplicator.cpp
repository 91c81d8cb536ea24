#include "NLogicApplicator.h"

NUtilVector<NLogicApplicator::ActionCallback> NLogicApplicator::ActionCallbacks;

void NLogicApplicator::AddActionCallback(ActionCallback callback)
{
	ActionCallbacks.push(callback);
}

bool NLogicApplicator::RunAction(const NHashedString& name, const NUtilVector<NString>& tokens, NHandle self,
                                 NHandle other)
{
	bool handled = false;
	for (unsigned int index = 0; index < ActionCallbacks.count && !handled; ++index)
	{
		const ActionCallback callback = ActionCallbacks[index];
		handled = callback != nullptr && callback(name, tokens, self, other);
	}
	return handled;
}
