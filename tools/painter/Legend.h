#pragma once

#include <map>
#include <string>

#include "LegendValue.h"

// The characters a source paints with, each standing for a palette index or a colour. Lines of
// the form "C = VALUE" define them; a later line for the same character replaces the earlier one.
class Legend
{
public:
	// False, with the reason in error, for a line that is not a definition.
	bool Define(const std::string& line, std::string& error);

	// Null for a character the legend does not hold.
	const LegendValue* Find(char c) const;
	// The lowest character that stands for the value, or 0 when none does.
	char CharacterFor(const LegendValue& value) const;

private:
	std::map<char, LegendValue> entries;
};
