/*
 * Keeps an owned list of mappings and copies it deeply through Clone, so two sets never delete the
 * same mapping.
 */
#include "NShaderParamSet.h"

#include "NShaderParamInformant.h"
#include "NShaderParamMapping.h"

NShaderParamSet::NShaderParamSet(const NShaderParamSet& other)
{
	CopyFrom(other);
}

NShaderParamSet& NShaderParamSet::operator=(const NShaderParamSet& other)
{
	// Without this test, self-assignment would delete the mappings it is about to clone.
	if (&other != this)
	{
		Deinitialize();
		CopyFrom(other);
	}
	return *this;
}

NShaderParamSet::~NShaderParamSet()
{
	Deinitialize();
}

void NShaderParamSet::SetParams(NShaderParamInformant* informant, NHashedString pass)
{
	for (NShaderParamMapping* mapping : mappings)
		informant->SetParam(mapping, pass, informant);
}

void NShaderParamSet::ClearAllParams()
{
	for (NShaderParamMapping* mapping : mappings)
		mapping->Clear();
}

void NShaderParamSet::CopyFrom(const NShaderParamSet& other)
{
	for (NShaderParamMapping* mapping : other.mappings)
		mappings.push(mapping->Clone());
}

void NShaderParamSet::Deinitialize()
{
	for (NShaderParamMapping* mapping : mappings)
		delete mapping;
	// Emptied so that a later Deinitialize, such as the destructor's, deletes nothing twice.
	mappings.clear();
}
