/*
 * Passes unanswered parameters down a linked chain whose length is checked whenever a link is set.
 */
#include "NShaderParamInformant.h"

bool NShaderParamInformant::SetParam(NShaderParamMapping* mapping, NHashedString pass,
                                     NShaderParamInformant* source)
{
	if (!deferredSPI)
		return false;
	return deferredSPI->SetParam(mapping, pass, source);
}

bool NShaderParamInformant::SetDeferredSPI(NShaderParamInformant* informant)
{
	int length = 0;
	for (NShaderParamInformant* link = informant; link; link = link->deferredSPI)
	{
		// Ten informants, counting the new one, pass; an eleventh is refused.
		if (link == this || ++length > MAX_DEFERRED_CHAIN)
			return false;
	}
	deferredSPI = informant;
	return true;
}
