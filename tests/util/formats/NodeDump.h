#pragma once

#include <string>

#include "NDefFileNode.h"

// A definition tree as one text, Name(key=value,...){children}, to compare whole trees.
inline std::string NodeDump(const NDefFileNode& node)
{
	const char* name = node.Name.getString();
	std::string text = std::string(name ? name : "?") + "(";
	for (auto* pair = node.Pairs.first(); pair; pair = pair->next())
	{
		text += std::string(pair->entry.key.getString()) + "=" + pair->entry.value.GetText() + ",";
	}
	text += "){";
	for (unsigned int i = 0; i < node.Children.count; i++)
	{
		text += NodeDump(node.Children.array[i]) + ";";
	}
	return text + "}";
}
