#pragma once

// Links, heights and rebalancing shared by the nodes of the height-balanced trees.
// Node derives from NUtilTreeNode<Node> and provides nodeKey(). Heights are kept true
// after every change, so each balancing decision sees the real subtree heights.
template <typename Node> class NUtilTreeNode
{
public:
	Node* left = nullptr;
	Node* right = nullptr;
	Node* parent = nullptr;
	// 0 without that child, else the child's height + 1.
	int leftHeight = 0;
	int rightHeight = 0;

	NUtilTreeNode() = default;
	NUtilTreeNode(NUtilTreeNode const&) = delete;
	NUtilTreeNode& operator=(NUtilTreeNode const&) = delete;

	int height() const { return leftHeight > rightHeight ? leftHeight : rightHeight; }

	int balanceFactor() const { return rightHeight - leftHeight; }

	// Rotates this node when it leans by exactly two; returns the node now in its place.
	Node* balance()
	{
		int const lean = balanceFactor();
		if (lean == -2)
			return balanceLeftHeavy();
		if (lean == 2)
			return balanceRightHeavy();
		return self();
	}

	// Recomputes and stores the heights of the whole subtree; returns this node's height.
	int HACK_calcheights()
	{
		leftHeight = left ? left->HACK_calcheights() + 1 : 0;
		rightHeight = right ? right->HACK_calcheights() + 1 : 0;
		return height();
	}

	Node* rotateleft()
	{
		Node* const pivot = right;
		if (!pivot)
			return self();
		bool const wasLeftChild = parent && parent->left == self();
		pivot->parent = parent;
		parent = pivot;
		right = pivot->left;
		if (right)
			right->parent = self();
		pivot->left = self();
		return finishRotation(pivot, wasLeftChild);
	}

	Node* rotateright()
	{
		Node* const pivot = left;
		if (!pivot)
			return self();
		bool const wasLeftChild = parent && parent->left == self();
		pivot->parent = parent;
		parent = pivot;
		left = pivot->right;
		if (left)
			left->parent = self();
		pivot->right = self();
		return finishRotation(pivot, wasLeftChild);
	}

	// In-order successor, or null past the last node.
	Node* next()
	{
		if (right)
			return right->leftmost();
		Node* ancestor = parent;
		while (ancestor && !(self()->nodeKey() < ancestor->nodeKey()))
			ancestor = ancestor->parent;
		return ancestor;
	}

	Node* leftmost()
	{
		Node* node = self();
		while (node->left)
			node = node->left;
		return node;
	}

	Node* rightmost()
	{
		Node* node = self();
		while (node->right)
			node = node->right;
		return node;
	}

	// The node holding the key in the subtree under node, or null.
	template <typename K> static Node* findFrom(Node* node, K const& key)
	{
		while (node && !(key == node->nodeKey()))
			node = key < node->nodeKey() ? node->left : node->right;
		return node;
	}

	void refreshHeights()
	{
		leftHeight = left ? left->height() + 1 : 0;
		rightHeight = right ? right->height() + 1 : 0;
	}

	// Refreshes the heights from a node up to the root; with untilStable, stops at the
	// first node whose height did not change, since nothing above it changes either.
	static void refreshUpwards(Node* from, bool untilStable)
	{
		for (Node* node = from; node; node = node->parent)
		{
			int const before = node->height();
			node->refreshHeights();
			if (untilStable && node->height() == before)
				return;
		}
	}

	// Finds or creates the node of a key below this one, calls store on it and balances
	// every node of the path on the way back up. Returns the new top of this subtree.
	template <typename K, typename Store> Node* insertKey(K const& key, Store& store)
	{
		if (key == self()->nodeKey())
		{
			store(self(), false);
			return balance();
		}
		Node*& child = key < self()->nodeKey() ? left : right;
		if (child)
			child = child->insertKey(key, store);
		else
		{
			child = new Node(key);
			child->parent = self();
			refreshUpwards(self(), true);
			store(child, true);
		}
		return balance();
	}

protected:
	~NUtilTreeNode() = default;

	void destroyChildren()
	{
		delete left;
		left = nullptr;
		delete right;
		right = nullptr;
	}

private:
	Node* self() { return static_cast<Node*>(this); }

	Node* balanceLeftHeavy()
	{
		int const childLean = left->balanceFactor();
		if (childLean == 1)
			left = left->rotateleft();
		else if (childLean != -1 && childLean != 0)
			return self();
		return rotateright();
	}

	Node* balanceRightHeavy()
	{
		int const childLean = right->balanceFactor();
		if (childLean == -1)
			right = right->rotateright();
		else if (childLean != 1 && childLean != 0)
			return self();
		return rotateleft();
	}

	Node* finishRotation(Node* pivot, bool wasLeftChild)
	{
		if (Node* const above = pivot->parent)
			(wasLeftChild ? above->left : above->right) = pivot;
		refreshHeights();
		pivot->refreshHeights();
		refreshUpwards(pivot->parent, true);
		return pivot;
	}
};
