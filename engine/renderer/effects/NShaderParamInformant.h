#pragma once

#include "NHashedString.h"

class NShaderParamMapping;

// Base of every supplier of shader parameter values. An informant answers the
// mappings it knows by name; what it does not know goes on to its deferred
// informant, so a chain of objects can share the answers.
class NShaderParamInformant
{
public:
	// The longest chain a new link may put behind an informant.
	static const int MAX_DEFERRED_CHAIN = 10;

	NShaderParamInformant() = default;
	// A copy starts without a deferred informant, and assignment keeps the target's.
	NShaderParamInformant(const NShaderParamInformant&) {}
	NShaderParamInformant& operator=(const NShaderParamInformant&) { return *this; }
	// The deferred informant is not owned.
	virtual ~NShaderParamInformant() = default;

	// Writes the mapping's value when the class supplies it for the render pass and
	// returns true; the default asks the deferred informant. source is the object on
	// whose behalf parameters are set, passed on unchanged along the chain.
	virtual bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source);

	// Links the informant that answers what this one does not; null unlinks. A link
	// that would close a loop or put more than MAX_DEFERRED_CHAIN informants behind
	// this one is refused: false, and the link stays as it was.
	bool SetDeferredSPI(NShaderParamInformant* informant);

	NShaderParamInformant* deferredSPI = nullptr;
};
