/*
 * Turns pixels into legend characters through a map keyed by upper-case hex text. The constructor
 * fills the map from the legend's lines, and both forms of Of build a key for each pixel and look
 * it up.
 */
#include "LegendRows.h"

#include <cstdio>
#include <sstream>

#include "NImage.h"

namespace
{
std::string Hex(std::initializer_list<unsigned> bytes)
{
	std::string text;
	for (unsigned byte : bytes)
	{
		char digits[3];
		snprintf(digits, sizeof digits, "%02X", byte);
		text += digits;
	}
	return text;
}
} // namespace

LegendRows::LegendRows(const std::string& legend)
{
	std::istringstream lines(legend);
	std::string line;
	while (std::getline(lines, line))
	{
		// Anything shorter than a character, " = " and one digit is skipped, blank lines included.
		if (line.size() < 5)
			continue;
		std::string value = line.substr(4);
		// Colour keys have four bytes, so "FF00FF" is stored as "FF00FFFF", opaque. Two-digit
		// indices stay as they are.
		if (value.size() == 6)
			value += "FF";
		characters[value] = line[0];
	}
}

std::vector<std::string> LegendRows::Of(const NImage& image) const
{
	std::vector<std::string> rows(image.height);
	for (int y = 0; y < image.height; ++y)
		for (int x = 0; x < image.width; ++x)
		{
			const NColor8 c = image.getPixel(x, y);
			rows[y] += CharacterFor(image.bytesPerPixel == 1 ? Hex({*image.pixelAddress(x, y)})
			                                                 : Hex({c.r, c.g, c.b, c.a}));
		}
	return rows;
}

std::vector<std::string> LegendRows::Of(const std::vector<uint8_t>& rgba, int width, int height) const
{
	std::vector<std::string> rows(height);
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
		{
			const uint8_t* p = &rgba[((size_t)y * width + x) * 4];
			rows[y] += CharacterFor(Hex({p[0], p[1], p[2], p[3]}));
		}
	return rows;
}

char LegendRows::CharacterFor(const std::string& value) const
{
	const auto found = characters.find(value);
	return found == characters.end() ? '?' : found->second;
}
