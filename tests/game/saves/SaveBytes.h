#pragma once

#include <cstdint>
#include <string>

#include "NDefFileNode.h"

// Save files built byte by byte, for the cases the store's writer never makes.

std::string U16(uint16_t value);
std::string U32(uint32_t value);
// The magic, the version and the entry count.
std::string SaveHeader(int major, int minor, int32_t count);
// A node in the cooked encoding, as the store writes it.
std::string CookedNode(const NDefFileNode& node);
// An entity's saved node (named by the null name) with the given children, from XML text.
NDefFileNode SavedNode(const char* childrenXml);
