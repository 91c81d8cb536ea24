#include "TempSrcNode.h"

#include "NDialogProviderComponent.h"

// Passes the node's name to the dialog provider, if there is one, and copies itself with its
// children.
BaseNode* TempSrcNode::OnTraversed(bool&)
{
	if (NDialogProviderComponent* provider = GetProvider())
		provider->ParseVariables(name);
	return this;
}

BaseNode* TempSrcNode::Clone(BaseNode* newParent) const
{
	TempSrcNode* copy = new TempSrcNode();
	copy->parent = newParent;
	copy->name = name;
	CloneChildrenInto(copy);
	return copy;
}
