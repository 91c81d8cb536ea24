#pragma once

#include "NHandle.h"
#include "NHashedString.h"
#include "NString.h"
#include "NUtilVector.h"

// The engine's action callback. The built-in actions are not there yet, so it takes
// no action and leaves each one to the callbacks after it.
class NDefaultActionCallbacks
{
public:
	static bool DefaultAction(const NHashedString& name, const NUtilVector<NString>& tokens, NHandle self,
	                          NHandle other);
};
