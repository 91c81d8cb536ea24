#pragma once

#include "BaseNode.h"
#include "NDefFileNode.h"

// A question to the logic language: the walk replaces it by its true or its false branch. Its
// definition is kept whole, for the query's "Text" line or "Condition" child.
class QueryNode : public BaseNode
{
public:
	~QueryNode() override;

	int GetType() const override { return Type_Query; }
	BaseNode* OnTraversed(bool& remove) override;
	BaseNode* Clone(BaseNode* parent) const override;

	NDefFileNode definition;
	NUtilVector<BaseNode*> trueBranch;
	NUtilVector<BaseNode*> falseBranch;

private:
	void CloneBranch(const NUtilVector<BaseNode*>& branch, NUtilVector<BaseNode*>& into,
	                 BaseNode* copy) const;
};
