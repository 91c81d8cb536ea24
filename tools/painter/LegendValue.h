#pragma once

#include <cstdint>
#include <string>

#include "NColor8.h"

// What one legend character paints, written in hex: a palette index of one to four digits (at
// most FF), or a colour as RRGGBB (opaque) or RRGGBBAA.
class LegendValue
{
public:
	bool isColour = false;
	uint8_t index = 0;
	NColor8 colour;

	static LegendValue Index(uint8_t index);
	static LegendValue Colour(NColor8 colour);

	// False, with the reason in error, for text that is neither.
	static bool Parse(const std::string& text, LegendValue& value, std::string& error);
	// The text Parse reads back: two digits for an index, RRGGBB or with alpha RRGGBBAA.
	std::string Text(bool withAlpha) const;

	bool operator==(const LegendValue&) const = default;
};
