/*
 * Reads and prints a legend value, with the number of hex digits deciding its sort: up to four
 * make a palette index, six or eight a colour. Thus "05" is index 5, while "000005" is a nearly
 * black blue.
 */
#include "LegendValue.h"

#include <cstdio>
#include <cstdlib>

#include "NTextHelpers.h"

namespace
{
const size_t MOST_INDEX_DIGITS = 4;
const size_t RGB_DIGITS = 6;
const size_t RGBA_DIGITS = 8;

bool AllHex(const std::string& text)
{
	for (char c : text)
	{
		if (HexCharToInt(c) < 0)
			return false;
	}
	// Empty text must fail here, because strtoul would read it as 0 and so as a valid index.
	return !text.empty();
}

// The caller has checked that the digits are hex.
unsigned long HexNumber(const std::string& digits)
{
	return strtoul(digits.c_str(), nullptr, 16);
}

uint8_t HexByte(const std::string& text, size_t at)
{
	return (uint8_t)HexNumber(text.substr(at, 2));
}
} // namespace

LegendValue LegendValue::Index(uint8_t index)
{
	LegendValue value;
	value.index = index;
	return value;
}

LegendValue LegendValue::Colour(NColor8 colour)
{
	LegendValue value;
	value.isColour = true;
	value.colour = colour;
	return value;
}

bool LegendValue::Parse(const std::string& text, LegendValue& value, std::string& error)
{
	// Five and seven digits fit neither sort and are refused along with non-hex text.
	if (!AllHex(text) ||
	    (text.size() > MOST_INDEX_DIGITS && text.size() != RGB_DIGITS && text.size() != RGBA_DIGITS))
	{
		error = "'" + text + "' is neither a palette index (hex, 00 to FF) nor a colour (RRGGBB or RRGGBBAA)";
		return false;
	}
	if (text.size() <= MOST_INDEX_DIGITS)
	{
		const unsigned long index = HexNumber(text);
		// Leading zeros are allowed, so the value is checked and not the length: "00FF" passes,
		// "0100" is 256 and fails.
		if (index > 0xFF)
		{
			error = "palette index " + text + " is above FF";
			return false;
		}
		value = Index((uint8_t)index);
		return true;
	}
	const uint8_t alpha = text.size() == RGBA_DIGITS ? HexByte(text, 6) : 0xFF;
	value = Colour(NColor8(HexByte(text, 0), HexByte(text, 2), HexByte(text, 4), alpha));
	return true;
}

// An index ignores withAlpha. For a colour without it the alpha is dropped, and Parse would read
// the text back as opaque.
std::string LegendValue::Text(bool withAlpha) const
{
	char text[16];
	if (!isColour)
		snprintf(text, sizeof text, "%02X", index);
	else if (withAlpha)
		snprintf(text, sizeof text, "%02X%02X%02X%02X", colour.r, colour.g, colour.b, colour.a);
	else
		snprintf(text, sizeof text, "%02X%02X%02X", colour.r, colour.g, colour.b);
	return text;
}
