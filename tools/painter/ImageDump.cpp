/*
 * Writes an image as text in two passes over its pixels. The first collects the distinct values in
 * a map sorted by SortKey; AssignCharacters then gives each one a character. The second pass
 * prints the grid by looking every pixel up under the same key, so both passes must derive value
 * and key alike.
 */
#include "ImageDump.h"

#include <map>
#include <vector>

#include "ImageKind.h"
#include "NImage.h"
#include "PaintSource.h"

namespace
{
// Holds all 94 printable ASCII characters except the blank. '.' stands last, so a value other than
// the blank one gets it only when the rest are used up.
const char ALPHABET[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                        "!\"#$%&'()*+,-/:;<=>?@[\\]^_`{|}~.";
const char BLANK_CHARACTER = '.';

// Values in ascending order: by index, or by red, green, blue, then alpha.
uint32_t SortKey(const LegendValue& value)
{
	// Index keys and colour keys could coincide, but one image yields only one sort, as ValueAt
	// chooses by bytes per pixel.
	if (!value.isColour)
		return value.index;
	const NColor8 c = value.colour;
	// Each byte is widened before the shift, because a red of 0x80 or more shifted by 24 would
	// overflow an int. Opaque magenta becomes FF00FFFF.
	return (uint32_t)c.r << 24 | (uint32_t)c.g << 16 | (uint32_t)c.b << 8 | c.a;
}

LegendValue ValueAt(const NImage& image, int x, int y)
{
	if (image.bytesPerPixel == 1)
		return LegendValue::Index(*image.pixelAddress(x, y));
	return LegendValue::Colour(image.getPixel(x, y));
}

// Must agree with BlankPixel in Canvas.cpp, since '.' is meant to show the pixels a new canvas
// starts with.
LegendValue BlankValue(ImageKind kind)
{
	switch (kind)
	{
	case ImageKind::Rgb:
		return LegendValue::Colour(NColor8(0xFF, 0x00, 0xFF, 0xFF));
	case ImageKind::Rgba:
		return LegendValue::Colour(NColor8(0, 0, 0, 0));
	default:
		return LegendValue::Index(0xFF);
	}
}

ImageKind KindOf(const NImage& image, const std::string& name, const PaintSource& source)
{
	if (image.bytesPerPixel == 3)
		return ImageKind::Rgb;
	if (image.bytesPerPixel == 4)
		return ImageKind::Rgba;
	for (const auto& canvas : source.Canvases())
	{
		// The size is checked as well as the declaration, because a sheet line with sides such as
		// 12 x 8 would be refused when the text is painted.
		if (canvas->Name() == name && canvas->Kind() == ImageKind::Sheet &&
		    Canvas::Refusal(name, ImageKind::Sheet, image.width, image.height).empty())
			return ImageKind::Sheet;
	}
	return ImageKind::Indexed;
}

// Gives every value a character: the legend's where it has one, else the first free one.
bool AssignCharacters(std::map<uint32_t, std::pair<LegendValue, char>>& values, const Legend& legend,
                      ImageKind kind, std::string& error)
{
	std::vector<bool> taken(256, false);
	// All legend characters are reserved before any free one is given out, so a later value cannot
	// lose its own character to an earlier one.
	for (auto& [key, entry] : values)
	{
		entry.second = legend.CharacterFor(entry.first);
		// A value without a legend character has 0 here, which leaves slot 0 marked as not taken.
		taken[(unsigned char)entry.second] = entry.second != 0;
	}
	// Characters the legend defines for values absent from this image are skipped too, so none
	// changes its meaning from the source.
	auto isFree = [&](char c) { return !taken[(unsigned char)c] && !legend.Find(c); };
	for (auto& [key, entry] : values)
	{
		if (entry.second != 0)
			continue;
		if (entry.first == BlankValue(kind) && isFree(BLANK_CHARACTER))
			entry.second = BLANK_CHARACTER;
		for (const char* c = ALPHABET; *c && entry.second == 0; ++c)
		{
			if (isFree(*c))
				entry.second = *c;
		}
		if (entry.second == 0)
		{
			error = "the image holds " + std::to_string(values.size()) +
			        " values, more than a text legend has characters";
			return false;
		}
		taken[(unsigned char)entry.second] = true;
	}
	return true;
}
} // namespace

bool ImageDump::Write(const NImage& image, const std::string& name, const PaintSource& source,
                      std::string& text, std::string& error)
{
	if (image.bytesPerPixel != 1 && image.bytesPerPixel != 3 && image.bytesPerPixel != 4)
	{
		error = "only images of 1, 3 or 4 bytes a pixel can be written as text";
		return false;
	}
	const ImageKind kind = KindOf(image, name, source);
	std::map<uint32_t, std::pair<LegendValue, char>> values;
	for (int y = 0; y < image.height; ++y)
		for (int x = 0; x < image.width; ++x)
		{
			const LegendValue value = ValueAt(image, x, y);
			// A new entry starts with character 0, which AssignCharacters takes to mean none yet.
			values[SortKey(value)].first = value;
		}
	if (!AssignCharacters(values, source.GetLegend(), kind, error))
		return false;

	// The text is first touched here, after the last check, so a failed call leaves it as it was.
	text = "image " + name + " " + std::to_string(image.width) + " " + std::to_string(image.height) + " " +
	       ImageKindName(kind) + "\ncolours\n";
	for (const auto& [key, entry] : values)
		text += std::string(1, entry.second) + " = " + entry.first.Text(kind == ImageKind::Rgba) + "\n";
	text += "\ngrid 0 0\n";
	for (int y = 0; y < image.height; ++y)
	{
		for (int x = 0; x < image.width; ++x)
			text += values[SortKey(ValueAt(image, x, y))].second;
		text += "\n";
	}
	return true;
}
