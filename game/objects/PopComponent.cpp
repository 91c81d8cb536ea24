#include "PopComponent.h"

NHashedString PopComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Pop");
	return Tag;
}

void PopComponent::CollateSerialData(NDefFileNode&) {}
