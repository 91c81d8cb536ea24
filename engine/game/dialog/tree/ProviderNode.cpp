/*
 * Resolves the speaker's name in place; a clone has no provider, and so its whole tree has none,
 * until one is set.
 */
#include "ProviderNode.h"

#include "NDialogProviderComponent.h"

BaseNode* ProviderNode::OnTraversed(bool&)
{
	if (provider)
		provider->ParseVariables(name);
	return this;
}

BaseNode* ProviderNode::Clone(BaseNode* newParent) const
{
	ProviderNode* copy = new ProviderNode();
	copy->parent = newParent;
	copy->name = name;
	CloneChildrenInto(copy);
	return copy;
}
