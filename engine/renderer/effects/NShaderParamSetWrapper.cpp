/*
 * Allocates an empty set for each scope up front, so callers can index sets without a null test.
 */
#include "NShaderParamSetWrapper.h"

#include "NShaderParamSet.h"

NShaderParamSetWrapper::NShaderParamSetWrapper()
{
	for (NShaderParamSet*& set : sets)
		set = new NShaderParamSet();
}

NShaderParamSetWrapper::~NShaderParamSetWrapper()
{
	for (NShaderParamSet* set : sets)
		delete set;
}

void NShaderParamSetWrapper::ClearAllParams()
{
	for (NShaderParamSet* set : sets)
		set->ClearAllParams();
}
