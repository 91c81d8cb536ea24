#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class NImage;

// Painted pixels turned back into rows of legend characters, to compare with the source's text.
// Pixels the legend has no character for come out as '?'.
class LegendRows
{
public:
	// "C = VALUE" lines as a source writes them.
	explicit LegendRows(const std::string& legend);

	// A 1-byte image by its indices, any other by its colours.
	std::vector<std::string> Of(const NImage& image) const;
	// RGBA bytes, first row first, as GL reads a texture back.
	std::vector<std::string> Of(const std::vector<uint8_t>& rgba, int width, int height) const;

private:
	char CharacterFor(const std::string& value) const;

	// By "II" for an index, "RRGGBBAA" for a colour.
	std::map<std::string, char> characters;
};
