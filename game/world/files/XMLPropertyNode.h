#pragma once

#include "NDefFileNode.h"
#include "NString.h"

// The definition node of an XML text stored in a map or sheet file: one child per top-level
// element; text between elements is dropped. An empty text gives an empty node, and so does a text
// the XML reader refuses, with why in *refusal when given (left as it is otherwise).
NDefFileNode XMLPropertyNode(const NString& text, const char** refusal = nullptr);
