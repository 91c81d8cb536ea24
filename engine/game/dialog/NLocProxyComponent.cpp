/*
 * Fills the map from string key to section, one definition node at a time.
 */
#include "NLocProxyComponent.h"

#include "NDefFileNode.h"

void NLocProxyComponent::ApplyDefinitionData(const NDefFileNode& node)
{
	NSerialComponent::ApplyDefinitionData(node);
	static const NHashedString Key("Key"), TextKey("Text"), Section("Section");
	// The text has to be present although only the key and the section are stored; an incomplete
	// node adds nothing.
	if (node.isDummy || !node.Pairs.find(Key) || !node.Pairs.find(TextKey) || !node.Pairs.find(Section))
		return;
	sections.insert(NHashedString(node.GetKeyValue(Section).GetText()),
	                NHashedString(node.GetKeyValue(Key).GetText()));
}

NHashedString NLocProxyComponent::GetSerialDataTag()
{
	static const NHashedString Tag("LocProxy");
	return Tag;
}

void NLocProxyComponent::CollateSerialData(NDefFileNode&) {}
