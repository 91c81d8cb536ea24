/*
 * Cuts an image into equal cells and turns the kept ones into glyphs. Read checks the grid and the
 * code range before it adds anything, so a failure leaves the caller's list as it was. Codes
 * follow the cell's position, so a skipped cell still uses up its code.
 */
#include "GridGlyphs.h"

#include "NImage.h"

namespace
{
const unsigned int LAST_CODE = 0xFFFF;
const unsigned int SPACE = 0x20;

bool Painted(const RasterGlyph& glyph)
{
	for (uint8_t alpha : glyph.coverage)
	{
		if (alpha > 0)
			return true;
	}
	return false;
}
} // namespace

bool GridGlyphs::Read(const NImage& image, int cellWidth, int cellHeight, unsigned int firstCode,
                      std::vector<RasterGlyph>& glyphs, std::string& error)
{
	// Both cell sides must be above zero, as they are divisors here.
	if (image.width % cellWidth != 0 || image.height % cellHeight != 0)
	{
		error = "cells of " + std::to_string(cellWidth) + " x " + std::to_string(cellHeight) +
		        " do not tile an image of " + std::to_string(image.width) + " x " + std::to_string(image.height);
		return false;
	}
	const unsigned int columns = (unsigned int)(image.width / cellWidth);
	const unsigned int cells = columns * (unsigned int)(image.height / cellHeight);
	// An empty image passes the tiling test, and the cells - 1 below would wrap round at zero.
	if (cells == 0)
	{
		error = "the image holds no cell";
		return false;
	}
	// Subtracting instead of adding avoids overflow. From 0xFFFF one cell fits (0 > 0 is false),
	// but two do not.
	if (firstCode > LAST_CODE || cells - 1 > LAST_CODE - firstCode)
	{
		error = "the cells' codes would run past U+FFFF";
		return false;
	}
	for (unsigned int cell = 0; cell < cells; ++cell)
	{
		const unsigned int code = firstCode + cell;
		// With 16 columns of 8 x 12 cells, cell 18 is column 2 of row 1, so it starts at pixel
		// (16, 12).
		RasterGlyph glyph = Cell(image, (int)(cell % columns) * cellWidth, (int)(cell / columns) * cellHeight,
		                         cellWidth, cellHeight, code);
		if (Painted(glyph) || code == SPACE)
			glyphs.push_back(glyph);
	}
	return true;
}

RasterGlyph GridGlyphs::Cell(const NImage& image, int left, int top, int width, int height, unsigned int code)
{
	RasterGlyph glyph;
	glyph.code = code;
	glyph.width = width;
	glyph.rows = height;
	// The whole cell stands on the baseline, with nothing below it.
	glyph.top = height;
	glyph.advance = width;
	glyph.coverage.reserve((size_t)width * height);
	for (int y = 0; y < height; ++y)
	{
		for (int x = 0; x < width; ++x)
			glyph.coverage.push_back(image.getPixel(left + x, top + y).a);
	}
	return glyph;
}
