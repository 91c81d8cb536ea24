#pragma once

#include "NHashedString.h"
#include "NUtilVector.h"

class NShaderParamInformant;
class NShaderParamMapping;

// The mappings of one scope of one technique pass, in the order the pass state
// file listed them. The set owns its mappings.
class NShaderParamSet
{
public:
	NShaderParamSet() = default;
	NShaderParamSet(const NShaderParamSet& other);
	NShaderParamSet& operator=(const NShaderParamSet& other);
	~NShaderParamSet();

	// Offers every mapping to the informant, in list order; answers are not checked.
	void SetParams(NShaderParamInformant* informant, NHashedString pass);
	void ClearAllParams();
	// Appends clones of the other set's mappings.
	void CopyFrom(const NShaderParamSet& other);
	void Deinitialize();

	NUtilVector<NShaderParamMapping*> mappings;
};
