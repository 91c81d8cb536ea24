#pragma once

class NDefFileNode;

// Names for log lines about definition data.
namespace DefinitionNames
{
// The name of the cached definition whose root holds the node among its children, for a component
// that reads a node and wants to say where it came from; a stand-in text for a node of no cached
// definition.
const char* Holding(const NDefFileNode& node);
} // namespace DefinitionNames
