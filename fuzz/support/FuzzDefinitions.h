#pragma once

#include <cstddef>
#include <string>

#include "NDefFileNode.h"

class NEntity;

// Fuzz text read as definition trees, and definitions given to entities as the game's factory
// gives them.
namespace FuzzDefinitions
{
// The text (not terminated) through the XML parser and the definition builder.
NDefFileNode Parse(const char* text, size_t size);
// Each child of the definition to the component its creation tag makes on the entity.
void Apply(NEntity* entity, const NDefFileNode& definition);
// The node and its subtree in the cooked form, written to memory.
std::string Cooked(const NDefFileNode& node);
} // namespace FuzzDefinitions
