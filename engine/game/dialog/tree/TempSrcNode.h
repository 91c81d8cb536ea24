#pragma once

#include "BaseNode.h"
#include "NString.h"

// A named block of nodes, a direct child of the root, that the walk never enters: each template
// use of the same name is replaced by a copy of its children.
class TempSrcNode : public BaseNode
{
public:
	int GetType() const override { return Type_TempSrc; }
	BaseNode* OnTraversed(bool& remove) override;
	bool Traverse() const override { return false; }
	bool TraverseChildren() const override { return false; }
	BaseNode* Clone(BaseNode* parent) const override;

	NString name;
};
