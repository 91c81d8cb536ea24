/*
 * Holds a stereo depth read from an entity's definition, beside one bias shared by all instances.
 */
#include "AnaglyphComponent.h"

float AnaglyphComponent::DepthBias = 0.0f;

void AnaglyphComponent::ApplyDefinitionData(const NDefFileNode& node)
{
	NSerialComponent::ApplyDefinitionData(node);
	static const NHashedString Depth("Depth");
	// The key is looked up first so that a definition without it cannot overwrite the depth.
	if (node.Pairs.find(Depth) != nullptr)
	{
		depth = node.GetKeyValue(Depth).GetFloat();
	}
}

NHashedString AnaglyphComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Anaglyph");
	return Tag;
}

void AnaglyphComponent::CollateSerialData(NDefFileNode&) {}
