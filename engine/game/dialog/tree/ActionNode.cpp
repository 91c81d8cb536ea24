/*
 * Runs or queues one action as the walk reaches it, then gives its place in the tree to its
 * children.
 */
#include "ActionNode.h"

#include "NDialogConsumerComponent.h"
#include "NDialogProviderComponent.h"
#include "NLogicCore.h"

BaseNode* ActionNode::OnTraversed(bool& remove)
{
	remove = true;
	NDialogProviderComponent* provider = GetProvider();
	// Leaving before the action runs takes this node out of its parent's ownership: should the
	// action delete the tree, the walker still has a live node to delete.
	const int index = LeaveParent();
	if (!provider)
		return FillParent(index, children);
	// Resolved before the queueing too, so a deferred action keeps the values of this moment.
	provider->ParseVariables(text);
	if (defer)
	{
		if (NDialogConsumerComponent* consumer = Cast<NDialogConsumerComponent>(provider->partner))
			consumer->deferredActions.push(text);
		return FillParent(index, children);
	}
	const NDialogProviderComponent::WalkWatch watch = provider->WatchWalk();
	NLogicCore::Action(text, provider->GetHandle(), provider->partner);
	// The action may have ended the provider or replaced its tree, and this node's parent with it.
	if (!watch.Holds())
		return nullptr;
	return FillParent(index, children);
}

BaseNode* ActionNode::Clone(BaseNode* newParent) const
{
	ActionNode* copy = new ActionNode();
	copy->parent = newParent;
	copy->text = text;
	copy->defer = defer;
	CloneChildrenInto(copy);
	return copy;
}
