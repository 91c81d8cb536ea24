#include "DoorComponent.h"

NHashedString DoorComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Door");
	return Tag;
}

void DoorComponent::CollateSerialData(NDefFileNode&) {}
