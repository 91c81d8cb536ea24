/*
 * Holds the ownership and the tree surgery that the node kinds share. A node that replaces itself
 * first calls LeaveParent, which keeps the parent link, and then FillParent, which needs both that
 * link and the index.
 */
#include "BaseNode.h"

BaseNode::~BaseNode()
{
	DeleteAll(children);
}

void BaseNode::DeleteAll(NUtilVector<BaseNode*>& nodes)
{
	for (BaseNode* node : nodes)
		delete node;
	nodes.clear();
}

// Up by a loop, not by each parent in turn: the answer is the root's.
NDialogProviderComponent* BaseNode::GetProvider()
{
	BaseNode* root = GetProviderNode();
	// A root of this plain class has no provider to name, and the test also keeps it from calling
	// itself for ever.
	return root != this ? root->GetProvider() : nullptr;
}

BaseNode* BaseNode::GetProviderNode()
{
	BaseNode* node = this;
	while (node->parent)
		node = node->parent;
	return node != this ? node->GetProviderNode() : node;
}

BaseNode* BaseNode::OnTraversed(bool&)
{
	return this;
}

BaseNode* BaseNode::Clone(BaseNode* newParent) const
{
	BaseNode* copy = new BaseNode();
	copy->parent = newParent;
	CloneChildrenInto(copy);
	return copy;
}

void BaseNode::CloneChildrenInto(BaseNode* copy) const
{
	for (const BaseNode* child : children)
		copy->children.push(child->Clone(copy));
}

int BaseNode::IndexOf(const BaseNode* child) const
{
	for (unsigned int i = 0; i < children.count; ++i)
	{
		if (children[i] == child)
			return (int)i;
	}
	return -1;
}

BaseNode* BaseNode::FirstEnterableChild(unsigned int from) const
{
	for (unsigned int i = from; i < children.count; ++i)
	{
		if (children[i]->Traverse())
			return children[i];
	}
	return nullptr;
}

void BaseNode::Adopt(BaseNode* child)
{
	child->parent = this;
	children.push(child);
}

int BaseNode::LeaveParent()
{
	const int index = parent ? parent->IndexOf(this) : -1;
	if (index >= 0)
		parent->children.erase((unsigned int)index);
	return index;
}

BaseNode* BaseNode::FillParent(int index, NUtilVector<BaseNode*>& nodes)
{
	// With no parent to take them, the nodes would have no owner, so they are deleted here.
	if (!parent || index < 0)
	{
		DeleteAll(nodes);
		return nullptr;
	}
	for (unsigned int i = 0; i < nodes.count; ++i)
	{
		// At index 2, two nodes land at 2 and 3, and the later siblings move up behind them.
		nodes[i]->parent = parent;
		parent->children.insert(nodes[i], (unsigned int)index + i);
	}
	// Emptied without deleting, since the parent owns the nodes now; left in the list, they would
	// be deleted again with this node.
	nodes.clear();
	return (unsigned int)index < parent->children.count ? parent->children[index] : parent;
}
