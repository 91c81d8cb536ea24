#pragma once

#include "NDefFile.h"

// Puts the children of the XML text's first element into the definition cache under the name, as
// if a cooked file of that name had been loaded, so that a benchmark builds its entities through
// the entity factory without content files of its own.
void CacheDefinition(const char* name, const char* xml);
// The XML text's first element as a definition node (the whole text's node when it has none).
NDefFileNode DefinitionFromXML(const char* xml);
