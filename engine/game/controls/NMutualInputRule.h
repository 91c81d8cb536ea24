#pragma once

#include "NHashedString.h"
#include "NUtilVector.h"

// Controls of one group that may hold the same input, so binding it to one of them
// leaves it on the others (a key that both jumps and confirms).
class NMutualInputRule
{
public:
	NMutualInputRule(NHashedString group, const NUtilVector<NHashedString>& controls);

	// Whether the rule, in that group, lists both controls.
	bool LetsShare(NHashedString inGroup, NHashedString first, NHashedString second) const;

	NHashedString group;
	NUtilVector<NHashedString> controls;
};
