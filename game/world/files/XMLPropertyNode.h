#pragma once

#include "NDefFileNode.h"
#include "NString.h"

// The definition node of an XML text stored in a map or sheet file: one child per top-level
// element; text between elements is dropped. An empty text gives an empty node.
NDefFileNode XMLPropertyNode(const NString& text);
