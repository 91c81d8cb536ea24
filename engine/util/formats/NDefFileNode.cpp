#include "NDefFileNode.h"

#include "NDefFileNodeIterator.h"

#include <utility>

NDefFileNode::NDefFileNode() : isDummy(false) {}

NDefFileNode::NDefFileNode(const NDefFileNode& other)
    : isDummy(other.isDummy), Name(other.Name), Pairs(other.Pairs), Children(other.Children)
{
}

NDefFileNode::NDefFileNode(NDefFileNode&& other) noexcept : isDummy(other.isDummy), Name(other.Name)
{
	Steal(other);
}

NDefFileNode& NDefFileNode::operator=(const NDefFileNode& other)
{
	if (&other != this)
	{
		// Copied first, so that a node can be given one of its own descendants.
		NDefFileNode copy(other);
		*this = std::move(copy);
	}
	return *this;
}

NDefFileNode& NDefFileNode::operator=(NDefFileNode&& other) noexcept
{
	if (&other != this)
	{
		isDummy = other.isDummy;
		Name = other.Name;
		Release();
		Steal(other);
	}
	return *this;
}

// The members go in reverse order: the children from the last to the first, then the pairs.
NDefFileNode::~NDefFileNode() = default;

void NDefFileNode::Release()
{
	Children.release();
	Pairs.clear();
}

// Takes over the other node's storage without copying; the other node is left empty.
void NDefFileNode::Steal(NDefFileNode& other)
{
	std::swap(Pairs.count, other.Pairs.count);
	std::swap(Pairs.root, other.Pairs.root);
	Children.swap(other.Children);
}

NDefFileNode& NDefFileNode::GetDummyNode()
{
	static NDefFileNode DummyNode;
	DummyNode.isDummy = true;
	DummyNode.Name = NHashedString();
	DummyNode.Release();
	return DummyNode;
}

const NString& NDefFileNode::GetKeyValue(NHashedString key) const
{
	static const NString DummyString;
	auto* node = Pairs.find(key);
	return node ? node->entry.value : DummyString;
}

const NDefFileNode& NDefFileNode::GetChildByName(NHashedString name, int index) const
{
	for (unsigned int i = 0; i < Children.count; i++)
	{
		if (Children.array[i].Name == name && index-- <= 0)
		{
			return Children.array[i];
		}
	}
	return GetDummyNode();
}

NUtilVector<NDefFileNode> NDefFileNode::GetAllChildrenByName(NHashedString name) const
{
	NUtilVector<NDefFileNode> found;
	for (unsigned int i = 0; i < Children.count; i++)
	{
		if (Children.array[i].Name == name)
		{
			found.push(Children.array[i]);
		}
	}
	return found;
}

NDefFileNodeIterator NDefFileNode::IterBegin(NHashedString name) const
{
	return NDefFileNodeIterator(name, 0, this);
}

void NDefFileNode::Empty()
{
	Pairs.clear();
	Children.clear();
}

NDefFileNode& NDefFileNode::AddChild()
{
	Children.push(NDefFileNode());
	return Children.array[Children.count - 1];
}
