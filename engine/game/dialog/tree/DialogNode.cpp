/*
 * Resolves the line's variables in place when the walk reaches it, and answers the node itself, so
 * the walk can stop there or descend.
 */
#include "DialogNode.h"

#include "NDialogProviderComponent.h"

BaseNode* DialogNode::OnTraversed(bool&)
{
	if (NDialogProviderComponent* provider = GetProvider())
		provider->ParseVariables(text);
	return this;
}

BaseNode* DialogNode::Clone(BaseNode* newParent) const
{
	DialogNode* copy = new DialogNode();
	copy->parent = newParent;
	copy->text = text;
	copy->section = section;
	copy->file = file;
	copy->noClose = noClose;
	copy->noStop = noStop;
	copy->noBreak = noBreak;
	copy->noLoc = noLoc;
	CloneChildrenInto(copy);
	return copy;
}
