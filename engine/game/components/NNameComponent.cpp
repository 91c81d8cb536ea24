/*
 * Reads the name after the base has taken the events; a later node without the key does not clear
 * a name given earlier.
 */
#include "NNameComponent.h"

void NNameComponent::ApplyDefinitionData(const NDefFileNode& node)
{
	NSerialComponent::ApplyDefinitionData(node);
	static const NHashedString NameKey("Name");
	if (node.Pairs.exists(NameKey))
	{
		name = NHashedString(node.GetKeyValue(NameKey).GetText(), false);
	}
}

NHashedString NNameComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Name");
	return Tag;
}

void NNameComponent::CollateSerialData(NDefFileNode&) {}
