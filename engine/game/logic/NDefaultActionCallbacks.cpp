#include "NDefaultActionCallbacks.h"

bool NDefaultActionCallbacks::DefaultAction(NHashedString&, NUtilVector<NString>&, NHandle, NHandle)
{
	return false;
}
