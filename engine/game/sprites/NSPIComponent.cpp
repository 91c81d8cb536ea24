/*
 * Forwards shader parameter requests to an installed function together with the owning entity, or
 * to the base informant when none is set.
 */
#include "NSPIComponent.h"

NHashedString NSPIComponent::GetSerialDataTag()
{
	static const NHashedString Tag("SPI");
	return Tag;
}

void NSPIComponent::CollateSerialData(NDefFileNode&) {}

bool NSPIComponent::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	// The function's answer is final: if it returns false, the base informant is not asked.
	if (Callback function = GetCallback())
	{
		return function(owner, mapping, pass, source);
	}
	return NShaderParamInformant::SetParam(mapping, pass, source);
}

void NSPIComponent::SetCallback(Callback function)
{
	callback = function;
}

NSPIComponent::Callback NSPIComponent::GetCallback()
{
	return callback;
}
