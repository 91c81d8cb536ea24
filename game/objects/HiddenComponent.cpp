#include "HiddenComponent.h"

NHashedString HiddenComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Hidden");
	return Tag;
}

void HiddenComponent::CollateSerialData(NDefFileNode&) {}
