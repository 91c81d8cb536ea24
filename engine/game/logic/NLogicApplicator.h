#pragma once

#include "NHandle.h"
#include "NHashedString.h"
#include "NString.h"
#include "NUtilVector.h"

// Offers each action line to the registered action callbacks, in registration order, until
// one takes it. The engine's built-in callback is registered first, the game's after it.
class NLogicApplicator
{
public:
	// (action name, tokens with the name as token 0, self, other) -> whether it took the action.
	using ActionCallback = bool (*)(const NHashedString& name, const NUtilVector<NString>& tokens,
	                                NHandle self, NHandle other);

	// Appends the callback; entries are never removed.
	static void AddActionCallback(ActionCallback callback);

	// Whether a callback took the action. A callback registered while the list is walked is
	// asked as well.
	static bool RunAction(const NHashedString& name, const NUtilVector<NString>& tokens, NHandle self,
	                      NHandle other);

	static NUtilVector<ActionCallback> ActionCallbacks;
};
