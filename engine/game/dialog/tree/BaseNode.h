#pragma once

#include "NUtilVector.h"

class NDialogProviderComponent;

// One node of a dialog tree, the root of the eight kinds. A node owns its children; the walk
// (the provider's) visits them depth first and lets each kind answer what comes next. The kinds
// that stand for something else (actions, queries, template uses) take themselves out of the
// tree and put what they stand for in their place.
class BaseNode
{
public:
	enum Type
	{
		Type_Base = 0,
		Type_Action = 1,
		Type_Option = 2,
		Type_Query = 3,
		Type_Dialog = 4,
		Type_Provider = 5,
		Type_TempSrc = 6,
		Type_TempDest = 7,
	};

	BaseNode() = default;
	BaseNode(const BaseNode&) = delete;
	BaseNode& operator=(const BaseNode&) = delete;
	virtual ~BaseNode();

	// The provider of the tree this node is in; null outside a tree with a provider.
	virtual NDialogProviderComponent* GetProvider();
	// The tree's root.
	virtual BaseNode* GetProviderNode();
	virtual int GetType() const { return Type_Base; }
	// The node the walk goes on with: itself when the walk may stop or descend here. With remove
	// set, the walker deletes this node, which has left the tree. Null ends the walk: the provider
	// or its working tree went away while this node ran.
	virtual BaseNode* OnTraversed(bool& remove);
	// Whether the walk may enter this node, and descend into its children.
	virtual bool Traverse() const { return true; }
	virtual bool TraverseChildren() const { return true; }
	// A deep copy hung under the parent (not appended to its children).
	virtual BaseNode* Clone(BaseNode* parent) const;

	// The child's index, or -1.
	int IndexOf(const BaseNode* child) const;
	// The first child from the index on that the walk may enter, or null.
	BaseNode* FirstEnterableChild(unsigned int from) const;
	// Appends the node as the last child.
	void Adopt(BaseNode* child);
	// Takes this node out of its parent's children, keeping the parent link; the index it had, or
	// -1 without a parent.
	int LeaveParent();
	// Puts the nodes into the parent this node left, from the index on, and empties the list;
	// answers the node now at the index, else the parent.
	BaseNode* FillParent(int index, NUtilVector<BaseNode*>& nodes);

	BaseNode* parent = nullptr;
	NUtilVector<BaseNode*> children;

protected:
	// Clones every child under the copy, in order.
	void CloneChildrenInto(BaseNode* copy) const;
	// Deletes every node of the list and empties it.
	static void DeleteAll(NUtilVector<BaseNode*>& nodes);
};
