/*
 * Parses the identifier through ReadGUID and stores it through SetGUID; a node without the key
 * leaves HasGUID as it was.
 */
#include "NGUIDComponent.h"

#include "NMath.h"

void NGUIDComponent::ApplyDefinitionData(const NDefFileNode& node)
{
	NDefinedComponent::ApplyDefinitionData(node);
	static const NHashedString GUIDKey("GUID");
	if (!node.isDummy && node.Pairs.exists(GUIDKey))
	{
		SetGUID(ReadGUID(node.GetKeyValue(GUIDKey)));
	}
}

unsigned int NGUIDComponent::ReadGUID(const NString& text)
{
	return static_cast<unsigned int>(atox(text.GetText()));
}
