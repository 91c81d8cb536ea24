/*
 * Enrols each light with the manager for as long as the light lives.
 */
#include "NLightComponent.h"

#include "NLightMgr.h"
#include "NPointerList.h"

NLightComponent::NLightComponent()
{
	if (NLightMgr* manager = NLightMgr::Find())
	{
		ListAddUnique(manager->lights, this);
	}
}

NLightComponent::~NLightComponent()
{
	// Looked up again instead of stored, so no pointer to a manager that has gone is used.
	if (NLightMgr* manager = NLightMgr::Find())
	{
		ListRemoveFirst(manager->lights, this);
	}
}

NHashedString NLightComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Light");
	return Tag;
}

void NLightComponent::CollateSerialData(NDefFileNode&) {}
