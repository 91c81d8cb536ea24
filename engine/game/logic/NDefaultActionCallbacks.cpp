#include "NDefaultActionCallbacks.h"

bool NDefaultActionCallbacks::DefaultAction(const NHashedString&, const NUtilVector<NString>&, NHandle,
                                            NHandle)
{
	return false;
}
