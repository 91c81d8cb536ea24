#pragma once

#include "BaseNode.h"
#include "NString.h"

// A use of a template: the walk replaces it by copies of the children of the root's first
// template block of the same name (compared as written), or by nothing.
class TempDestNode : public BaseNode
{
public:
	int GetType() const override { return Type_TempDest; }
	BaseNode* OnTraversed(bool& remove) override;
	BaseNode* Clone(BaseNode* parent) const override;

	NString name;

private:
	const BaseNode* FindTemplate() const;
};
