#include "MinimapComponent.h"

NHashedString MinimapComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Minimap");
	return Tag;
}

void MinimapComponent::CollateSerialData(NDefFileNode&) {}

void MinimapComponent::SeedMinimap(const NUtilVector<NDefFileNode>&) {}

void MinimapComponent::ClearData() {}
