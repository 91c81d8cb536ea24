#pragma once

#include "BaseNode.h"
#include "GenericData.h"
#include "NHashedString.h"
#include "NString.h"
#include "NUtilMap.h"

// One choice offered with the next line: its text a key of the string tables, its children what
// follows when it is chosen. The walk collects it and never descends into it.
class OptionNode : public BaseNode
{
public:
	int GetType() const override { return Type_Option; }
	BaseNode* OnTraversed(bool& remove) override;
	bool TraverseChildren() const override { return false; }
	// Everything but the saved variables, which belong to one conversation.
	BaseNode* Clone(BaseNode* parent) const override;

	NString text;
	NString section;
	NString file;
	bool isDefault = false;
	// The provider entity's variables when the choice was offered, given back when it is chosen.
	NUtilMap<GenericData, NHashedString> savedVariables;
};
