#pragma once

// Count, root, lookup and removal shared by the height-balanced maps and sets.
// Keys are ordered by the key type's own == and <.
template <typename Node, typename K> class NUtilTree
{
public:
	unsigned int count = 0;
	Node* root = nullptr;

	NUtilTree(NUtilTree const&) = delete;
	NUtilTree& operator=(NUtilTree const&) = delete;

	// The node holding the key, or null.
	Node* find(K const& key) const { return Node::findFrom(root, key); }

	bool exists(K const& key) const { return find(key) != nullptr; }

	// The node with the smallest key, or null when empty.
	Node* first() const { return root ? root->leftmost() : nullptr; }

	void clear()
	{
		delete root;
		root = nullptr;
		count = 0;
	}

	// The node that takes a removed node's place: the rightmost of its left subtree,
	// else the leftmost of its right subtree, else none.
	static Node* findSwapNode(Node* node)
	{
		if (node->left)
			return node->left->rightmost();
		if (node->right)
			return node->right->leftmost();
		return nullptr;
	}

	void remove(K const& key)
	{
		if (Node* const doomed = find(key))
		{
			--count;
			Node* const start = unlink(doomed);
			doomed->left = nullptr;
			doomed->right = nullptr;
			delete doomed;
			rebalanceFrom(start);
		}
		if (count == 0)
			root = nullptr;
	}

protected:
	NUtilTree() = default;

	~NUtilTree() { clear(); }

	// Finds or creates the node of a key, calls store(node, created) on it and balances
	// the path. Returns the node holding the key.
	template <typename Store> Node* insertKey(K const& key, Store store)
	{
		Node* holder = nullptr;
		auto remember = [&](Node* node, bool created)
		{
			holder = node;
			if (created)
				++count;
			store(node, created);
		};
		if (!root)
		{
			root = new Node(key);
			remember(root, true);
			return holder;
		}
		root = root->insertKey(key, remember);
		return holder;
	}

private:
	static void replaceChild(Node* above, Node* old, Node* replacement)
	{
		if (!above)
			return;
		if (above->left == old)
			above->left = replacement;
		else
			above->right = replacement;
	}

	// Takes a node out of the tree; returns the node where rebalancing starts.
	static Node* unlink(Node* doomed)
	{
		Node* const above = doomed->parent;
		Node* const swap = findSwapNode(doomed);
		if (!swap)
		{
			replaceChild(above, doomed, nullptr);
			return above;
		}
		Node* const swapParent = swap->parent;
		bool const fromLeft = doomed->left != nullptr;
		replaceChild(above, doomed, swap);
		if (doomed->left && doomed->left != swap)
			doomed->left->parent = swap;
		if (doomed->right && doomed->right != swap)
			doomed->right->parent = swap;
		if (swapParent != doomed)
		{
			Node* const orphan = fromLeft ? swap->left : swap->right;
			replaceChild(swapParent, swap, orphan);
			if (orphan)
				orphan->parent = swapParent;
		}
		swap->parent = above;
		if (doomed->left != swap)
			swap->left = doomed->left;
		if (doomed->right != swap)
			swap->right = doomed->right;
		return swapParent == doomed ? swap : swapParent;
	}

	void rebalanceFrom(Node* node)
	{
		Node::refreshUpwards(node, false);
		while (node)
		{
			Node* const top = node->balance();
			root = top;
			node = top->parent;
		}
	}
};
