/*
 * Replaces a template use by fresh copies of the template's children, leaving the template itself
 * intact for further uses. Uses among the copies are expanded in turn when the walk reaches them.
 */
#include "TempDestNode.h"

#include "NDialogProviderComponent.h"
#include "NLogger.h"
#include "NStringMgr.h"
#include "TempSrcNode.h"

BaseNode* TempDestNode::OnTraversed(bool& remove)
{
	NDialogProviderComponent* provider = GetProvider();
	if (provider)
		provider->ParseVariables(name);
	remove = true;
	const BaseNode* source = FindTemplate();
	NUtilVector<BaseNode*> copies;
	// The limit is asked last, so a use without a matching template takes nothing from it.
	if (source && provider && !provider->TakeTemplateExpansion())
	{
		// A template that expands into itself would grow the tree for ever.
		NLogger::Log(
		    Text("The dialog template \"%s\" was expanded %d times in one step; this use of it is dropped",
		         name.GetText(), NDialogProviderComponent::MaxTemplateExpansions));
		source = nullptr;
	}
	if (source)
	{
		for (const BaseNode* child : source->children)
			copies.push(child->Clone(nullptr));
	}
	return FillParent(LeaveParent(), copies);
}

const BaseNode* TempDestNode::FindTemplate() const
{
	const BaseNode* root = const_cast<TempDestNode*>(this)->GetProviderNode();
	// Only the root's direct children are searched, so a block nested deeper is not found.
	for (const BaseNode* child : root->children)
	{
		if (child->GetType() == Type_TempSrc && static_cast<const TempSrcNode*>(child)->name == name)
			return child;
	}
	return nullptr;
}

BaseNode* TempDestNode::Clone(BaseNode* newParent) const
{
	TempDestNode* copy = new TempDestNode();
	copy->parent = newParent;
	copy->name = name;
	CloneChildrenInto(copy);
	return copy;
}
