#pragma once

#include "BaseNode.h"
#include "NString.h"

// A line of the conversation: the walk stops at each. Its text is a key of the string tables
// (the rest of the key in section and file) or, with NoLoc, the line as written.
class DialogNode : public BaseNode
{
public:
	int GetType() const override { return Type_Dialog; }
	BaseNode* OnTraversed(bool& remove) override;
	BaseNode* Clone(BaseNode* parent) const override;

	NString text;
	NString section;
	NString file;
	// The conversation cannot be closed while this line shows.
	bool noClose = false;
	// The walk goes straight on to the next line and appends it, without a line break with NoBreak.
	bool noStop = false;
	bool noBreak = false;
	bool noLoc = false;
};
