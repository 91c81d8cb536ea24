#pragma once

#include "NBlockArenaObject.h"
#include "NPair.h"
#include "NUtilTree.h"
#include "NUtilTreeNode.h"

// A map node: its entry (key, then value) and the tree links. A node owns its subtrees. Nodes made
// while a read's arena is current take their room from it.
template <typename V, typename K>
class NUtilMapNode : public NUtilTreeNode<NUtilMapNode<V, K>>, public NBlockArenaObject
{
public:
	NPair<K, V> entry;

	NUtilMapNode() = default;

	explicit NUtilMapNode(K const& key) : entry(key) {}

	~NUtilMapNode() { this->destroyChildren(); }

	K const& nodeKey() const { return entry.key; }

	// The node holding the key in this subtree, or null.
	NUtilMapNode* find(K const& key) { return this->findFrom(this, key); }

	bool exists(K const& key) { return find(key) != nullptr; }

	// Stores the value under the key in this subtree; returns the subtree's new top.
	NUtilMapNode* insert(V const& value, K const& key)
	{
		auto store = [&](NUtilMapNode* node, bool) { node->entry.value = value; };
		return this->insertKey(key, store);
	}
};

// Ordered map from K to V (value type first), iterated in ascending key order.
template <typename V, typename K> class NUtilMap : public NUtilTree<NUtilMapNode<V, K>, K>
{
public:
	using Node = NUtilMapNode<V, K>;

	NUtilMap() = default;

	NUtilMap(NUtilMap const& other) : NUtilTree<Node, K>() { CopyDataFrom(other); }

	~NUtilMap() = default;

	NUtilMap& operator=(NUtilMap const& other)
	{
		if (&other != this)
		{
			this->clear();
			CopyDataFrom(other);
		}
		return *this;
	}

	// Inserts every entry of the other map; entries only found here stay.
	void CopyDataFrom(NUtilMap const& other)
	{
		if (&other == this)
			return;
		for (Node* node = other.first(); node; node = node->next())
			insert(node->entry.value, node->entry.key);
	}

	// Stores a copy of the value under the key, replacing any value already there.
	void insert(V const& value, K const& key)
	{
		this->insertKey(key, [&](Node* node, bool) { node->entry.value = value; });
	}

	// Stores the value, moved in, under the key, replacing any value already there.
	void insert(V&& value, K const& key)
	{
		this->insertKey(key, [&](Node* node, bool) { node->entry.value = static_cast<V&&>(value); });
	}

	// The value under the key, inserting a default value first when the key is absent.
	V& operator[](K const& key)
	{
		if (Node* const node = this->find(key))
			return node->entry.value;
		return this->insertKey(key, [](Node*, bool) {})->entry.value;
	}

	// The value under the key, or the shared default; never inserts.
	V const& operator[](K const& key) const
	{
		static V const DummyConst = V();
		Node* const node = this->find(key);
		return node ? node->entry.value : DummyConst;
	}
};
