#pragma once

#include "NHandle.h"
#include "NHashedString.h"
#include "NString.h"
#include "NUtilVector.h"

// Carries out an action line (its name, its tokens with the name first, and the self and
// other handles); true when it took the action.
typedef bool (*NActionCallback)(const NHashedString& name, const NUtilVector<NString>& tokens, NHandle self,
                                NHandle other);

// Offers each action of the logic language to an ordered list of action callbacks, until one
// takes it: the engine's first, the game's after it.
class NLogicApplicator
{
public:
	// Appends the callback, without looking for duplicates; entries are never removed.
	static void AddActionCallback(NActionCallback callback);

	// Whether a callback took the action. A callback registered while the list is walked is
	// asked as well.
	static bool RunAction(const NHashedString& name, const NUtilVector<NString>& tokens, NHandle self,
	                      NHandle other);

	static NUtilVector<NActionCallback> ActionCallbacks;
};
