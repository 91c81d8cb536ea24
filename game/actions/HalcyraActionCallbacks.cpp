#include "HalcyraActionCallbacks.h"

bool HalcyraActionCallbacks::ExtendedAction(const NHashedString&, const NUtilVector<NString>&, NHandle,
                                            NHandle)
{
	return false;
}
