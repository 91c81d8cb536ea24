#pragma once

#include <cstdint>
#include <vector>

#include "FontRasterizer.h"

// Where one character lies on the sheet: a cell as wide as its bitmap and one line high.
struct SheetCell
{
	unsigned int code = 0;
	int x = 0;
	int y = 0;
	int width = 0;
	int left = 0;
	int advance = 0;
};

// A square sheet of 8-bit coverage holding one-line-high glyph cells in rows, left to right,
// with one empty pixel between neighbours so that filtering never reaches the next glyph.
class SheetLayout
{
public:
	SheetLayout(int size, int lineHeight, int ascender);

	// False when the sheet has no room left for the glyph.
	bool Add(const RasterGlyph& glyph);

	int Size() const { return size; }
	int LineHeight() const { return lineHeight; }
	const std::vector<SheetCell>& Cells() const { return cells; }
	// size x size bytes, top row first.
	const std::vector<uint8_t>& Coverage() const { return coverage; }
	// Bitmap rows that reached past the top or bottom of their cell and were cut off.
	int ClippedRows() const { return clippedRows; }

private:
	bool Place(int width, int& x, int& y);
	void Copy(const RasterGlyph& glyph, int x, int y);

	int size;
	int lineHeight;
	int ascender;
	int penX = 0;
	int penY = 0;
	int clippedRows = 0;
	std::vector<SheetCell> cells;
	std::vector<uint8_t> coverage;
};
