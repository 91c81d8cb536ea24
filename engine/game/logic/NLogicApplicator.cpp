/*
 * Walks the registered action callbacks in order until one reports that it took the action.
 */
#include "NLogicApplicator.h"

NUtilVector<NActionCallback> NLogicApplicator::ActionCallbacks;

void NLogicApplicator::AddActionCallback(NActionCallback callback)
{
	ActionCallbacks.push(callback);
}

bool NLogicApplicator::RunAction(const NHashedString& name, const NUtilVector<NString>& tokens, NHandle self,
                                 NHandle other)
{
	bool handled = false;
	for (unsigned int index = 0; index < ActionCallbacks.count && !handled; ++index)
	{
		const NActionCallback callback = ActionCallbacks[index];
		// A null entry counts as not handling the action, so the walk goes on.
		handled = callback != nullptr && callback(name, tokens, self, other);
	}
	return handled;
}
