#pragma once

#include "NString.h"

class OptionNode;

// One choice offered with a line: the text shown and its node in the working tree, null once the
// choice has been handled.
struct DialogOption
{
	NString text;
	OptionNode* node = nullptr;
};
