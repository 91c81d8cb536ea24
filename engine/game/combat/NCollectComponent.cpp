/*
 * Names its serial data Collect but reads and writes none, and stores the collectable flag.
 */
#include "NCollectComponent.h"

NHashedString NCollectComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Collect");
	return Tag;
}

void NCollectComponent::CollateSerialData(NDefFileNode&) {}

void NCollectComponent::SetIsCollectable(bool collectable)
{
	isCollectable = collectable;
}
