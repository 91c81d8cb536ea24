#pragma once

#include <string>
#include <vector>

#include "FontRasterizer.h"

class NImage;

// The glyphs of a pixel font painted as a grid of equal cells, read left to right and top to bottom
// from the first code on: each cell's alpha is its coverage, and every glyph is one cell wide and
// advances one cell. Cells without a painted pixel are left out, but for the space, which keeps
// its advance.
class GridGlyphs
{
public:
	// False, with the reason in error, for cells that do not tile the image or codes past U+FFFF.
	static bool Read(const NImage& image, int cellWidth, int cellHeight, unsigned int firstCode,
	                 std::vector<RasterGlyph>& glyphs, std::string& error);

private:
	static RasterGlyph Cell(const NImage& image, int left, int top, int width, int height, unsigned int code);
};
