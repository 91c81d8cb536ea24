/*
 * Asks the logic core a question and puts the chosen branch where the query stood. The branches
 * are lists apart from the children, so deleting and cloning must handle them separately.
 */
#include "QueryNode.h"

#include "NDialogProviderComponent.h"
#include "NLogicCore.h"

QueryNode::~QueryNode()
{
	DeleteAll(trueBranch);
	DeleteAll(falseBranch);
}

BaseNode* QueryNode::OnTraversed(bool& remove)
{
	remove = true;
	NDialogProviderComponent* provider = GetProvider();
	const int index = LeaveParent();
	// Without a provider nothing can be asked, and the query counts as false.
	if (!provider)
		return FillParent(index, falseBranch);
	// Variables are resolved in a copy, so the definition stays as written.
	NDefFileNode query = definition;
	provider->RecParseVariables(query, NHashedString("Text"));
	const NDialogProviderComponent::WalkWatch watch = provider->WatchWalk();
	const bool holds = NLogicCore::QueryAmbiguous(query, provider->GetHandle(), provider->partner);
	// The query may have ended the walk, and the parent with it. Both branches are still here and
	// are deleted with this node.
	if (!watch.Holds())
		return nullptr;
	// The chosen branch leaves this node before the walker deletes it with the other.
	return FillParent(index, holds ? trueBranch : falseBranch);
}

BaseNode* QueryNode::Clone(BaseNode* newParent) const
{
	QueryNode* copy = new QueryNode();
	copy->parent = newParent;
	copy->definition = definition;
	CloneChildrenInto(copy);
	CloneBranch(trueBranch, copy->trueBranch, copy);
	CloneBranch(falseBranch, copy->falseBranch, copy);
	return copy;
}

void QueryNode::CloneBranch(const NUtilVector<BaseNode*>& branch, NUtilVector<BaseNode*>& into,
                            BaseNode* copy) const
{
	for (const BaseNode* node : branch)
		into.push(node->Clone(copy));
}
