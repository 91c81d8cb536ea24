/*
 * Defines the shared depth bias and a component that saves no data.
 */
#include "AnaglyphComponent.h"

float AnaglyphComponent::DepthBias = 0.0f;

NHashedString AnaglyphComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Anaglyph");
	return Tag;
}

void AnaglyphComponent::CollateSerialData(NDefFileNode&) {}
