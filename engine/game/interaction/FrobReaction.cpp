/*
 * Reacts in two steps, callback then event, joined by a handle that tells whether the component
 * outlived the first.
 */
#include "FrobReaction.h"

#include "NDefinedComponent.h"
#include "NHashedString.h"

void RunFrobReaction(NDefinedComponent& component, void (*callback)(NEntity* owner, NHandle searcher),
                     NEntity* owner, NHandle searcher)
{
	// Taken before the callback, since the component itself may not be touched afterwards.
	const NHandle self = component.GetHandle();
	if (callback != nullptr)
		callback(owner, searcher);
	if (static_cast<NRTTIBase*>(self) == nullptr)
		return;
	static const NHashedString OnFrobbed("OnFrobbed");
	const NRTTIBase* other = static_cast<NRTTIBase*>(searcher);
	component.RunEvent(OnFrobbed, self, other != nullptr ? other->GetHandle() : NHandle());
}
