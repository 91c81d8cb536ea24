#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// Shape of a tree of int keys as "key(left,right)", "-" for a missing child.
template <typename Node> std::string Shape(Node const* node)
{
	if (!node)
		return "-";
	std::string text = std::to_string(node->nodeKey());
	if (node->left || node->right)
		text += "(" + Shape(node->left) + "," + Shape(node->right) + ")";
	return text;
}

// Checks links, key order, stored heights and balance of a subtree; returns its node count.
template <typename Node> unsigned int CheckSubtree(Node* node, Node* parent)
{
	if (!node)
		return 0;
	EXPECT_EQ(node->parent, parent);
	if (node->left)
	{
		EXPECT_TRUE(node->left->nodeKey() < node->nodeKey());
	}
	if (node->right)
	{
		EXPECT_TRUE(node->nodeKey() < node->right->nodeKey());
	}
	int const storedLeft = node->leftHeight;
	int const storedRight = node->rightHeight;
	unsigned int const size = 1 + CheckSubtree(node->left, node) + CheckSubtree(node->right, node);
	int const leftTrue = node->left ? node->left->HACK_calcheights() + 1 : 0;
	int const rightTrue = node->right ? node->right->HACK_calcheights() + 1 : 0;
	EXPECT_EQ(storedLeft, leftTrue) << "at key " << node->nodeKey();
	EXPECT_EQ(storedRight, rightTrue) << "at key " << node->nodeKey();
	EXPECT_LE(std::abs(rightTrue - leftTrue), 1) << "at key " << node->nodeKey();
	return size;
}

template <typename Tree> void CheckTree(Tree const& tree)
{
	EXPECT_EQ(CheckSubtree(tree.root, static_cast<decltype(tree.root)>(nullptr)), tree.count);
	if (tree.count == 0)
	{
		EXPECT_EQ(tree.root, nullptr);
	}
}
