/*
 * Tags the component as "Facing" and writes none of its state.
 */
#include "NFacingComponent.h"

NHashedString NFacingComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Facing");
	return Tag;
}

void NFacingComponent::CollateSerialData(NDefFileNode&) {}
