#pragma once

#include <string>

class NImage;
class PaintSource;

// An image as paint-source text that paints it again: its image line, a legend of the values it
// uses in ascending order, and one grid of rows. Characters come from the legend of the given
// source where it has the value, otherwise from a fixed alphabet, with '.' for the value a new
// image starts with; an 8-bit image that the source declares as a sheet stays a sheet.
class ImageDump
{
public:
	// False, with the reason in error, for an image the text cannot hold.
	static bool Write(const NImage& image, const std::string& name, const PaintSource& source,
	                  std::string& text, std::string& error);
};
