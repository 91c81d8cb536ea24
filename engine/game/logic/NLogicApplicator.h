#pragma once

#include "NHandle.h"
#include "NHashedString.h"
#include "NString.h"
#include "NUtilVector.h"

// Carries out an action line (its name, its tokens with the name first, and the self and
// other handles); true when it took the action.
typedef bool (*NActionCallback)(NHashedString& name, NUtilVector<NString>& tokens, NHandle self, NHandle other);

// Offers each action of the logic language to an ordered list of action callbacks:
// the engine's first, the game's after it.
class NLogicApplicator
{
public:
	// Appends the callback, without looking for duplicates.
	static void AddActionCallback(NActionCallback callback);

	static NUtilVector<NActionCallback> ActionCallbacks;
};
