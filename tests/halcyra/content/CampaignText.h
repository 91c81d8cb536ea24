#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "NDefFileNode.h"

// How the campaign's tests write what its files hold: ids as eight lower-case hexadecimal digits,
// as file names and GUIDs give them, and a node's key as text.
inline std::string Hex(uint32_t id)
{
	char text[16];
	snprintf(text, sizeof(text), "%08x", id);
	return text;
}

inline std::string Key(const NDefFileNode& node, const char* key)
{
	return node.GetKeyValue(NHashedString(key)).GetText();
}
