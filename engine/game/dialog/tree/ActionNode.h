#pragma once

#include "BaseNode.h"
#include "NString.h"

// One action line of the logic language, run by the walk with the provider as self and its
// partner as other, or, deferred, queued on the partner to run when the conversation closes.
class ActionNode : public BaseNode
{
public:
	int GetType() const override { return Type_Action; }
	BaseNode* OnTraversed(bool& remove) override;
	BaseNode* Clone(BaseNode* parent) const override;

	NString text;
	bool defer = false;
};
