#pragma once

#include "NDefFileNode.h"

// The first element of an XML text as a definition node, built the way definition files are.
NDefFileNode DefinitionXml(const char* xml);
