/*
 * Packs glyph bitmaps into one square coverage sheet, row by row. Add asks Place for a free spot,
 * and Copy then writes the pixels there. A glyph that finds no room gets no cell.
 */
#include "SheetLayout.h"

namespace
{
const int GAP = 1;
} // namespace

SheetLayout::SheetLayout(int size, int lineHeight, int ascender)
    : size(size), lineHeight(lineHeight), ascender(ascender), coverage((size_t)size * size, 0)
{
}

bool SheetLayout::Add(const RasterGlyph& glyph)
{
	SheetCell cell;
	cell.code = glyph.code;
	cell.width = glyph.width;
	cell.left = glyph.left;
	cell.advance = glyph.advance;
	// An empty glyph (a space) needs no pixels: its cell stays at the sheet's corner with no width.
	if (glyph.width > 0)
	{
		if (!Place(glyph.width, cell.x, cell.y))
			return false;
		Copy(glyph, cell.x, cell.y);
	}
	cells.push_back(cell);
	return true;
}

bool SheetLayout::Place(int width, int& x, int& y)
{
	// Without this test a glyph wider than the sheet would wrap to column 0, and Copy would run on
	// into the next pixel row.
	if (width > size)
		return false;
	if (penX + width > size)
	{
		penX = 0;
		penY += lineHeight + GAP;
	}
	if (penY + lineHeight > size)
		return false;
	x = penX;
	y = penY;
	penX += width + GAP;
	return true;
}

void SheetLayout::Copy(const RasterGlyph& glyph, int x, int y)
{
	// With an ascender of 12 and a top of 9 the bitmap starts at cell row 3.
	const int firstRow = ascender - glyph.top;
	for (int row = 0; row < glyph.rows; ++row)
	{
		const int cellRow = firstRow + row;
		if (cellRow < 0 || cellRow >= lineHeight)
		{
			++clippedRows;
			continue;
		}
		for (int column = 0; column < glyph.width; ++column)
			coverage[(size_t)(y + cellRow) * size + x + column] =
			    glyph.coverage[(size_t)row * glyph.width + column];
	}
}
