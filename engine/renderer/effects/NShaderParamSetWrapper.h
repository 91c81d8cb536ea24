#pragma once

#include "EParamScope.h"

class NShaderParamSet;

// The four scope sets of one technique pass, indexed by EParamScope; all owned.
class NShaderParamSetWrapper
{
public:
	NShaderParamSetWrapper();
	~NShaderParamSetWrapper();
	NShaderParamSetWrapper(const NShaderParamSetWrapper&) = delete;
	NShaderParamSetWrapper& operator=(const NShaderParamSetWrapper&) = delete;

	void ClearAllParams();

	NShaderParamSet* sets[EPS_COUNT];
};
