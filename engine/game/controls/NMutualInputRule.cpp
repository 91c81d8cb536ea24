/*
 * Answers whether two controls of one group may share an input; their order does not matter.
 */
#include "NMutualInputRule.h"

#include "NPointerList.h"

NMutualInputRule::NMutualInputRule(NHashedString group, const NUtilVector<NHashedString>& controls)
    : group(group), controls(controls)
{
}

bool NMutualInputRule::LetsShare(NHashedString inGroup, NHashedString first, NHashedString second) const
{
	return inGroup == group && ListContains(controls, first) && ListContains(controls, second);
}
