#pragma once

#include "NUtilTree.h"
#include "NUtilTreeNode.h"

// A set node: its key and the tree links. A node owns its subtrees.
template <typename K> class NUtilSetNode : public NUtilTreeNode<NUtilSetNode<K>>
{
public:
	K key = K();

	NUtilSetNode() = default;

	explicit NUtilSetNode(K const& key) : key(key) {}

	~NUtilSetNode() { this->destroyChildren(); }

	K const& nodeKey() const { return key; }

	// Adds the key to this subtree; returns the subtree's new top.
	NUtilSetNode* insert(K const& newKey)
	{
		auto ignore = [](NUtilSetNode*, bool) {};
		return this->insertKey(newKey, ignore);
	}
};

// Ordered set of keys, held in the same height-balanced tree as NUtilMap.
template <typename K> class NUtilSet : public NUtilTree<NUtilSetNode<K>, K>
{
public:
	using Node = NUtilSetNode<K>;

	NUtilSet() = default;
	~NUtilSet() = default;

	// Adds the key; a key already present changes nothing.
	void insert(K const& key)
	{
		this->insertKey(key, [](Node*, bool) {});
	}
};
