#pragma once

#include "NHandle.h"
#include "NHashedString.h"
#include "NString.h"
#include "NUtilVector.h"

// The game's actions of the logic language, offered each action the engine does not take.
class HalcyraActionCallbacks
{
public:
	// True when the game took the action; it knows none yet.
	static bool ExtendedAction(const NHashedString& name, const NUtilVector<NString>& tokens, NHandle self,
	                           NHandle other);
};
